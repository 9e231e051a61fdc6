# Cross-builds the deliverable keln01.dll (32-bit Windows, stdcall, exports bound by undecorated name) with
# Debian's mingw-w64 whenever that compiler is installed, as part of `all`. The host build cannot run it;
# tests/platform inspects what was built, and includes this file itself because it is read before the
# top-level include runs; the guard makes the second include a no-op.
#
# The win32 thread variant is preferred: the posix one drags in libwinpthread, which would have to be linked
# statically as well, and the library needs no threads of its own.
include_guard(GLOBAL)
unset(KELN_DLL CACHE)
unset(KELN_DLL_OBJECTS CACHE)
if(NOT KELN_BUILD_DLL)
  return()
endif()

find_program(KELN_MINGW_CXX NAMES i686-w64-mingw32-g++-win32 i686-w64-mingw32-g++-posix i686-w64-mingw32-g++
             DOC "mingw-w64 C++ compiler for 32-bit Windows")
find_program(KELN_MINGW_OBJDUMP NAMES i686-w64-mingw32-objdump DOC "objdump for 32-bit Windows images")
find_program(KELN_MINGW_NM NAMES i686-w64-mingw32-nm DOC "nm for 32-bit Windows objects")
if(NOT KELN_MINGW_CXX)
  message(STATUS "keln01.dll: i686-w64-mingw32-g++ not found (apt-get install g++-mingw-w64-i686); not built")
  return()
endif()
if(NOT KELN_LIBRARY_SOURCES)
  message(STATUS "keln01.dll: the library lists no sources yet; not built")
  return()
endif()

set(KELN_DLL ${PROJECT_BINARY_DIR}/keln01.dll CACHE INTERNAL "The cross-built 32-bit Windows library")

# Same flags for every translation unit. SSE2 arithmetic gives the DLL the double rounding of the Linux
# build instead of x87 extended precision, so both builds compute the same digits.
set(_keln_dll_flags
  -std=c++20 -O2 -msse2 -mfpmath=sse -Wall -Wextra
  -DKELN_BUILDING_LIBRARY
  -I${PROJECT_SOURCE_DIR}/include -I${PROJECT_SOURCE_DIR}/library -I${KELN_GENERATED_INCLUDE})

# One object per source, each with its own depfile, so that editing one file or a header it includes
# rebuilds only what it must (and in parallel with the host build).
set(_keln_dll_objects "")
foreach(src IN LISTS KELN_LIBRARY_SOURCES)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
  set(obj ${PROJECT_BINARY_DIR}/keln01_dll/${rel}.obj)
  get_filename_component(objdir ${obj} DIRECTORY)
  file(MAKE_DIRECTORY ${objdir})
  add_custom_command(OUTPUT ${obj}
    COMMAND ${KELN_MINGW_CXX} ${_keln_dll_flags} -MD -MF ${obj}.d -c ${src} -o ${obj}
    DEPENDS ${src}
    DEPFILE ${obj}.d
    COMMENT "Cross-compiling ${rel} for keln01.dll"
    VERBATIM)
  list(APPEND _keln_dll_objects ${obj})
endforeach()

# The .def names every export undecorated with its stdcall @bytes; --kill-at drops the @bytes from the
# exported names, so callers bind "ElgcSlvl", not "_ElgcSlvl@20". The runtime is linked in statically so the
# DLL needs nothing beside the system DLLs.
add_custom_command(OUTPUT ${KELN_DLL}
  COMMAND ${KELN_MINGW_CXX} -shared -O2 -o ${KELN_DLL} ${_keln_dll_objects} ${KELN_WINDOWS_DEF}
          -s -Wl,--kill-at -static -static-libgcc -static-libstdc++ -luser32
  DEPENDS ${_keln_dll_objects} ${KELN_WINDOWS_DEF}
  COMMENT "Linking keln01.dll"
  VERBATIM)
set(KELN_DLL_OBJECTS ${_keln_dll_objects} CACHE INTERNAL "Objects linked into keln01.dll")
add_custom_target(keln01_dll ALL DEPENDS ${KELN_DLL})
add_dependencies(keln01_dll keln_generated)
