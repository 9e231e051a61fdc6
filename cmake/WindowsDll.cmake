# Cross-builds the deliverable keln01.dll with Debian's mingw-w64, as part of `all`, for each Windows bitness
# whose compiler is installed:
#   win32/keln01.dll  32-bit, stdcall exports bound by undecorated name (Excel and VBA before 64-bit Office,
#                     Visual Basic 6, 32-bit Pascal programs)
#   win64/keln01.dll  64-bit, the one x64 calling convention, the same names (64-bit Office)
# Each sits in a folder named for its bitness because both must keep the file name callers bind to.
# tests/platform inspects them and tests/wine runs them; tests/platform includes this file itself because it
# is read before the top-level include runs; the guard makes the second include a no-op.
#
# The win32 thread variant is preferred: the posix one drags in libwinpthread, which would have to be linked
# statically as well, and the library needs no threads of its own.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/ForeignObjects.cmake)
foreach(bits 32 64)
  unset(KELN_DLL${bits} CACHE)
  unset(KELN_DLL${bits}_OBJECTS CACHE)
endforeach()
unset(KELN_DLL CACHE)
if(NOT KELN_BUILD_DLL)
  return()
endif()
if(NOT KELN_LIBRARY_SOURCES)
  message(STATUS "keln01.dll: the library lists no sources yet; not built")
  return()
endif()

# The .def names every export undecorated with its stdcall @bytes. On 32-bit, --kill-at drops the @bytes from
# the exported names, so callers bind "ElgcSlvl", not "_ElgcSlvl@20"; on 64-bit nothing is decorated and the
# linker binds the same names. The runtime is linked in statically so the DLL needs nothing beside the
# system DLLs.
#
# SSE2 arithmetic gives the 32-bit DLL the double rounding of the Linux build instead of x87 extended
# precision, so every build computes the same digits (x86-64 uses SSE2 anyway).
function(keln_windows_dll bits triple)
  find_program(KELN_MINGW${bits}_CXX NAMES ${triple}-g++-win32 ${triple}-g++-posix ${triple}-g++
               DOC "mingw-w64 C++ compiler for ${bits}-bit Windows")
  find_program(KELN_MINGW${bits}_OBJDUMP NAMES ${triple}-objdump DOC "objdump for ${bits}-bit Windows images")
  find_program(KELN_MINGW${bits}_NM NAMES ${triple}-nm DOC "nm for ${bits}-bit Windows objects")
  set(cxx ${KELN_MINGW${bits}_CXX})
  if(NOT cxx)
    message(STATUS "win${bits}/keln01.dll: ${triple}-g++ not found; not built")
    return()
  endif()

  set(dll ${PROJECT_BINARY_DIR}/win${bits}/keln01.dll)
  set(flags -std=c++20 -O2 -Wall -Wextra -DKELN_BUILDING_LIBRARY
            -I${PROJECT_SOURCE_DIR}/include -I${PROJECT_SOURCE_DIR}/library -I${KELN_GENERATED_INCLUDE})
  if(bits EQUAL 32)
    list(APPEND flags -msse2 -mfpmath=sse)
  endif()

  keln_foreign_objects(objects COMPILER ${cxx} FLAGS ${flags} DIR ${PROJECT_BINARY_DIR}/keln01_dll/win${bits}
                       SUFFIX .obj COMMENT "Cross-compiling for win${bits}/keln01.dll" SOURCES ${KELN_LIBRARY_SOURCES})

  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/win${bits})
  add_custom_command(OUTPUT ${dll}
    COMMAND ${cxx} -shared -O2 -o ${dll} ${objects} ${KELN_WINDOWS_DEF}
            -s -Wl,--kill-at -static -static-libgcc -static-libstdc++ -luser32
    DEPENDS ${objects} ${KELN_WINDOWS_DEF}
    COMMENT "Linking win${bits}/keln01.dll"
    VERBATIM)
  add_custom_target(keln01_dll${bits} ALL DEPENDS ${dll})
  add_dependencies(keln01_dll${bits} keln_generated)
  set(KELN_DLL${bits} ${dll} CACHE INTERNAL "The cross-built ${bits}-bit Windows library")
  set(KELN_DLL${bits}_OBJECTS ${objects} CACHE INTERNAL "Objects linked into win${bits}/keln01.dll")
endfunction()

keln_windows_dll(32 i686-w64-mingw32)
keln_windows_dll(64 x86_64-w64-mingw32)

# `keln01_dll` builds whichever DLLs this machine can make.
add_custom_target(keln01_dll)
foreach(bits 32 64)
  if(KELN_DLL${bits})
    add_dependencies(keln01_dll keln01_dll${bits})
  endif()
endforeach()
