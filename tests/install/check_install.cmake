cmake_minimum_required(VERSION 3.25)
# Installs the build in BUILD_DIR into WORK/prefix and uses the result from outside the build.
set(prefix ${WORK}/prefix)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run("cmake --install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

foreach(f bin/keln ${LIBDIR}/libkeln01.so include/keln01.h ${LIBDIR}/cmake/keln01/keln01Config.cmake
          ${LIBDIR}/pkgconfig/keln01.pc share/man/man1/keln.1 share/bash-completion/completions/keln)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "not installed: ${f}")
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
run("compiling with pkg-config" ${C_COMPILER} -std=c99 ${CONSUMER}/main.c ${flags} -lm
    -Wl,-rpath,${prefix}/${LIBDIR} -o ${WORK}/pc-consumer)
run("the pkg-config consumer" ${WORK}/pc-consumer)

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
