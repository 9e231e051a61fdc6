# Runs Windows programs of the build under Wine, without a display.
#
#   cmake -DMODE=prefix -DPREFIX=dir -DWINE=<wine64> -DWINESERVER=<wineserver> -P run_wine.cmake
#       creates the Wine prefix once (a later call finds it ready and returns at once)
#   cmake -DMODE=run -DPREFIX=dir -DWINE=<wine or wine64> -DEXE=dll_caller.exe -DRESULTS=out.txt
#         -DEXPECTED=linux.txt -DCOMPARE=<host dll_caller> -P run_wine.cmake
#       runs the caller beside its keln01.dll and compares what it wrote with the Linux library's results
cmake_minimum_required(VERSION 3.25)

foreach(var MODE PREFIX WINE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_wine.cmake: -D${var}=... is required")
  endif()
endforeach()

set(ENV{WINEPREFIX} ${PREFIX})
set(ENV{WINEDEBUG} -all)
# No display: Wine falls back to its null driver. No Mono or Gecko: nothing here uses .NET or HTML, and
# without these overrides the first start asks to install them.
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
set(ENV{WINEDLLOVERRIDES} "mscoree,mshtml=")
# Where the kernel cannot run 32-bit Linux programs, scripts/setup.sh has qemu run Wine's 32-bit loader.
# Wine then reserves the address space between 2 GiB and the stack in ever smaller pieces, each of which
# qemu refuses, which takes minutes for the 4 GiB qemu offers by default; a guest space that ends just past
# 2 GiB leaves nothing to try. Natively nothing reads this variable.
set(ENV{QEMU_RESERVED_VA} 0x81000000)

set(ready ${PREFIX}/keln-prefix-ready)

if(MODE STREQUAL "prefix")
  if(EXISTS ${ready})
    message(STATUS "Wine prefix ${PREFIX} is ready")
    return()
  endif()
  # A prefix without the mark is what an interrupted start left: begin again.
  file(REMOVE_RECURSE ${PREFIX})
  execute_process(COMMAND ${WINE} wineboot --init RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 800)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "wineboot --init failed (${rc}):\n${out}${err}")
  endif()
  # The server writes the registry when it exits; wait for that before calling the prefix ready.
  execute_process(COMMAND ${WINESERVER} -w TIMEOUT 120)
  file(WRITE ${ready} "")
  message(STATUS "Wine prefix ${PREFIX} created")
  return()
endif()

if(NOT MODE STREQUAL "run")
  message(FATAL_ERROR "MODE must be prefix or run, not '${MODE}'")
endif()
foreach(var EXE RESULTS EXPECTED COMPARE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_wine.cmake: -D${var}=... is required")
  endif()
endforeach()
if(NOT EXISTS ${ready})
  message(FATAL_ERROR "no Wine prefix at ${PREFIX}: the test wine.prefix makes it")
endif()

get_filename_component(dir ${EXE} DIRECTORY)
file(REMOVE ${RESULTS})
execute_process(COMMAND ${WINE} ${EXE} run keln01.dll ${RESULTS}
  WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 800)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${EXE} under ${WINE} failed (${rc}); if Wine itself did not start, run scripts/setup.sh")
endif()
execute_process(COMMAND ${COMPARE} compare ${EXPECTED} ${RESULTS}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the results of ${EXE} differ from the Linux library's")
endif()
