# Checks that programs which reach keln01 through its public header carry no copy of the library's insides:
# no function of the static core may be defined in them as well. A program that links the core carries a
# second copy of the models, which stays behind when libkeln01.so is replaced.
#
#   cmake -DTOOL=<nm> -DCORE=libkeln01_core.a -DPROGRAMS=kelnwiz,keln -P check_no_core.cmake
cmake_minimum_required(VERSION 3.25)

foreach(var TOOL CORE PROGRAMS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_no_core.cmake: -D${var}=... is required")
  endif()
endforeach()

# Defined names, one a list item; with GLOBAL only the global functions (T), else every defined symbol, since
# a static core linked into a program keeps its hidden functions as local ones.
function(defined_names file global out)
  execute_process(COMMAND ${TOOL} --defined-only ${file} OUTPUT_VARIABLE text ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${TOOL} ${file} failed: ${err}")
  endif()
  string(REPLACE "\n" ";" lines "${text}")
  set(names "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[0-9a-fA-F]* *([A-Za-z]) (.+)$" AND (NOT global OR CMAKE_MATCH_1 STREQUAL "T"))
      # Constructors and destructors the compiler writes for every object (the sanitizers' registration of
      # globals among them) have the same names in any program and are no copy of the core.
      set(name "${CMAKE_MATCH_2}")
      if(NOT name MATCHES "^(_sub_[DI]_|_GLOBAL__sub_[DI]_)")
        list(APPEND names "${name}")
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

defined_names(${CORE} ON core)
if(NOT core)
  message(FATAL_ERROR "${CORE} defines no functions")
endif()

string(REPLACE "," ";" programs "${PROGRAMS}")
set(failures "")
foreach(program IN LISTS programs)
  defined_names(${program} OFF names)
  set(copied "")
  foreach(name IN LISTS core)
    if(name IN_LIST names)
      list(APPEND copied ${name})
    endif()
  endforeach()
  if(copied)
    list(LENGTH copied n)
    list(GET copied 0 first)
    string(APPEND failures "  ${program} defines ${n} of the core's functions (${first}, ...): it links keln01_core\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
list(LENGTH core n)
message(STATUS "none of the ${n} functions of ${CORE} in ${PROGRAMS}")
