cmake_minimum_required(VERSION 3.25)
# cpack -G DEB on the build in BUILD_DIR, then what apt would see and install: each package's name, version
# and dependencies (dpkg-deb -f), its files unpacked into a scratch root (dpkg-deb -x), no file claimed by two
# packages, the library's shlibs and its call of ldconfig, and the keln tool run from the scratch root.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/root)
unset(ENV{LD_LIBRARY_PATH})

include(${CMAKE_CURRENT_LIST_DIR}/run.cmake)

run("cpack" ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK}/out)

# package|files it must hold (under /usr)|what its Depends must name
set(lib_dep "libkeln01-${MAJOR} \\(= ${VERSION}\\)")
set(packages
  "libkeln01-${MAJOR}|${LIBDIR}/libkeln01.so.${MAJOR} ${LIBDIR}/libkeln01.so.${VERSION}|libc6 libstdc\\+\\+6"
  "libkeln01-dev|include/keln01.h ${LIBDIR}/libkeln01.so ${LIBDIR}/pkgconfig/keln01.pc ${LIBDIR}/cmake/keln01/keln01Config.cmake|${lib_dep}"
  "keln|bin/keln share/man/man1/keln.1 share/bash-completion/completions/keln|${lib_dep} libc6 libstdc\\+\\+6")
if(WIZARD)
  list(APPEND packages
    "kelnwiz|bin/kelnwiz share/applications/kelnwiz.desktop share/icons/hicolor/scalable/apps/kelnwiz.svg|${lib_dep} libqt6widgets6 libqt6gui6 libqt6core6")
endif()

# The glob the README gives apt-get must take them all.
file(GLOB debs ${WORK}/out/keln*.deb)
list(LENGTH debs count)
list(LENGTH packages expected_count)
if(NOT count EQUAL expected_count)
  message(FATAL_ERROR "cpack made ${count} packages, not ${expected_count}: ${debs}")
endif()

set(all_files "")
foreach(row ${packages})
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 name)
  list(GET row 1 files)
  list(GET row 2 needs)
  set(deb "")
  foreach(d ${debs})
    execute_process(COMMAND dpkg-deb -f ${d} Package OUTPUT_VARIABLE p OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(p STREQUAL name)
      set(deb ${d})
    endif()
  endforeach()
  if(NOT deb)
    message(FATAL_ERROR "no package ${name} among ${debs}")
  endif()

  run("dpkg-deb -f ${name}" dpkg-deb -f ${deb} Version Depends)
  set(control "${out}")
  if(NOT control MATCHES "Version: ${VERSION}\n")
    message(FATAL_ERROR "${name}: not version ${VERSION}:\n${control}")
  endif()
  string(REPLACE " " ";" needs "${needs}")
  foreach(n ${needs})
    if(NOT control MATCHES "Depends:.*${n}")
      message(FATAL_ERROR "${name} does not depend on ${n}:\n${control}")
    endif()
  endforeach()

  run("dpkg-deb -c ${name}" dpkg-deb -c ${deb})
  string(REGEX MATCHALL "\\./usr/[^\n]*[^/\n]\n" listed "${out}")
  foreach(f ${listed})
    string(REGEX REPLACE " -> .*" "" f "${f}")
    string(STRIP "${f}" f)
    if(f IN_LIST all_files)
      message(FATAL_ERROR "${f} is in ${name} and in another package: apt would refuse to install both")
    endif()
    list(APPEND all_files ${f})
  endforeach()

  run("dpkg-deb -x ${name}" dpkg-deb -x ${deb} ${WORK}/root)
  string(REPLACE " " ";" files "${files}")
  foreach(f ${files})
    if(NOT EXISTS ${WORK}/root/usr/${f})
      message(FATAL_ERROR "${name} lacks /usr/${f}")
    endif()
  endforeach()
  if(name STREQUAL "libkeln01-${MAJOR}")
    run("the library's shlibs" dpkg-deb -I ${deb} shlibs)
    if(NOT out MATCHES "libkeln01 ${MAJOR} libkeln01-${MAJOR} \\(>= ${VERSION}\\)")
      message(FATAL_ERROR "libkeln01-${MAJOR}'s shlibs file: ${out}")
    endif()
    run("the library's postinst" dpkg-deb -I ${deb} postinst)
    if(NOT out MATCHES "ldconfig")
      message(FATAL_ERROR "libkeln01-${MAJOR} does not update the linker cache: ${out}")
    endif()
  endif()
endforeach()

# Installed under /usr, keln01.pc needs no rpath: the linker cache has the library.
file(READ ${WORK}/root/usr/${LIBDIR}/pkgconfig/keln01.pc pc)
if(pc MATCHES "rpath")
  message(FATAL_ERROR "keln01.pc in the package carries an rpath:\n${pc}")
endif()

# The unpacked tool runs from the scratch root, finding the unpacked library through its rpath.
run("the unpacked keln" ${WORK}/root/usr/bin/keln call ElgcAgsl CDUR=180 CRTE=200 ITVL=1800 TGPC=80 TGTM=20)
if(NOT out MATCHES "24")
  message(FATAL_ERROR "the unpacked keln answered: ${out}")
endif()
