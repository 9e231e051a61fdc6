cmake_minimum_required(VERSION 3.25)
# Installs the build in BUILD_DIR into WORK/prefix and uses the result from outside the build, as a user
# would: nothing may lean on LD_LIBRARY_PATH.
set(prefix ${WORK}/prefix)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
unset(ENV{LD_LIBRARY_PATH})

include(${CMAKE_CURRENT_LIST_DIR}/run.cmake)

run("cmake --install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

set(lib ${prefix}/${LIBDIR})
set(expected bin/keln ${LIBDIR}/libkeln01.so ${LIBDIR}/libkeln01.so.${MAJOR} ${LIBDIR}/libkeln01.so.${VERSION}
    include/keln01.h ${LIBDIR}/cmake/keln01/keln01Config.cmake ${LIBDIR}/pkgconfig/keln01.pc
    share/man/man1/keln.1 share/bash-completion/completions/keln)
if(WIZARD)
  list(APPEND expected bin/kelnwiz share/applications/kelnwiz.desktop share/icons/hicolor/scalable/apps/kelnwiz.svg)
endif()
foreach(f ${expected})
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
if(WIZARD AND EXISTS ${BUILD_DIR}/kelnug.pdf AND NOT EXISTS ${prefix}/share/doc/keln/kelnug.pdf)
  message(FATAL_ERROR "the user guide was built but not installed in share/doc/keln")
endif()

# The usual chain: libkeln01.so -> libkeln01.so.MAJOR -> the file, whose SONAME is libkeln01.so.MAJOR.
foreach(link "libkeln01.so|libkeln01.so.${MAJOR}" "libkeln01.so.${MAJOR}|libkeln01.so.${VERSION}")
  string(REPLACE "|" ";" link "${link}")
  list(GET link 0 name)
  list(GET link 1 target)
  if(NOT IS_SYMLINK ${lib}/${name})
    message(FATAL_ERROR "${name} is not a symbolic link")
  endif()
  file(READ_SYMLINK ${lib}/${name} got)
  if(NOT got STREQUAL target)
    message(FATAL_ERROR "${name} points to ${got}, not ${target}")
  endif()
endforeach()
run("readelf" readelf -d ${lib}/libkeln01.so.${VERSION})
if(NOT out MATCHES "Library soname: \\[libkeln01\\.so\\.${MAJOR}\\]")
  message(FATAL_ERROR "libkeln01.so.${VERSION} has no SONAME libkeln01.so.${MAJOR}:\n${out}")
endif()

# The installed programs load the installed library, found from their own place.
set(programs keln)
if(WIZARD)
  list(APPEND programs kelnwiz)
endif()
foreach(p ${programs})
  run("ldd ${p}" ldd ${prefix}/bin/${p})
  set(loaded "")
  if(out MATCHES "libkeln01\\.so\\.${MAJOR} => ([^ \n]+)")
    file(REAL_PATH ${CMAKE_MATCH_1} loaded)
  endif()
  file(REAL_PATH ${lib}/libkeln01.so.${MAJOR} installed)
  if(NOT loaded STREQUAL installed)
    message(FATAL_ERROR "the installed ${p} does not load ${installed}:\n${out}")
  endif()
endforeach()

# With CMake: find_package(keln01) from the prefix alone.
run("configuring the CMake consumer" ${CMAKE_COMMAND} -S ${CONSUMER} -B ${WORK}/cmake-consumer -G ${GENERATOR}
    -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_PREFIX_PATH=${prefix})
run("building the CMake consumer" ${CMAKE_COMMAND} --build ${WORK}/cmake-consumer)
run("the CMake consumer" ${WORK}/cmake-consumer/consumer)

# With pkg-config, as a Makefile would.
set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
run("pkg-config" pkg-config --cflags --libs keln01)
separate_arguments(flags UNIX_COMMAND "${out}")
# What the .pc file gives is all it takes: the program starts without LD_LIBRARY_PATH.
run("compiling with pkg-config" ${C_COMPILER} -std=c99 ${CONSUMER}/main.c ${flags} -lm -o ${WORK}/pc-consumer)
run("the pkg-config consumer" ${WORK}/pc-consumer)

# Into a system prefix (staged with DESTDIR), the .pc file gives no rpath: the linker cache finds the library.
set(ENV{DESTDIR} ${WORK}/staged)
run("cmake --install into /usr" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr --component Development)
unset(ENV{DESTDIR})
file(READ ${WORK}/staged/usr/${LIBDIR}/pkgconfig/keln01.pc pc)
if(pc MATCHES "rpath" OR NOT pc MATCHES "Libs: -L\\\${libdir} -lkeln01")
  message(FATAL_ERROR "keln01.pc for /usr:\n${pc}")
endif()

# The installed tool finds its library by itself.
run("installed keln" ${prefix}/bin/keln version)
if(NOT out MATCHES "^keln01 8\\.00")
  message(FATAL_ERROR "installed keln version says: ${out}")
endif()

# Bash completion: commands, options, function names and argument names, from the installed keln.
set(complete_cases
  "keln pl|plan"
  "keln plan --pl|--plot"
  "keln batch ElgcAgsl --dec|--decimal"
  "keln call ElgcAg|ElgcAgsl ElgcAgtsSlvl"
  "keln call ElgcAgsl CD|CDUR="
  "keln sweep ElgcPerf AG|AGTS=")
foreach(c ${complete_cases})
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 line)
  list(GET parts 1 expected)
  string(REPLACE " " ";" expected "${expected}")
  string(REPLACE " " ";" words "${line}")
  run("completion of '${line}'" bash ${CMAKE_CURRENT_LIST_DIR}/complete.sh ${prefix} ${words})
  string(STRIP "${out}" out)
  foreach(word ${expected})
    string(REPLACE " " ";" got "${out}")
    if(NOT word IN_LIST got)
      message(FATAL_ERROR "completion of '${line}' offers '${out}', not ${word}")
    endif()
  endforeach()
endforeach()
