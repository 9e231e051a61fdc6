# Objects compiled by a compiler CMake does not drive (the mingw-w64 cross compilers, emcc): one object per
# source, each with its own depfile, so that editing one file or a header it includes rebuilds only what it
# must, in parallel with the host build.
#   keln_foreign_objects(OUT COMPILER <command...> FLAGS <flags...> DIR <object dir> SUFFIX <.o|.obj>
#                        COMMENT <what> SOURCES <sources...>)
# sets OUT to the objects' paths.
function(keln_foreign_objects out)
  cmake_parse_arguments(A "" "DIR;SUFFIX;COMMENT" "COMPILER;FLAGS;SOURCES" ${ARGN})
  set(objects "")
  foreach(src IN LISTS A_SOURCES)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
    set(obj ${A_DIR}/${rel}${A_SUFFIX})
    get_filename_component(objdir ${obj} DIRECTORY)
    file(MAKE_DIRECTORY ${objdir})
    add_custom_command(OUTPUT ${obj}
      COMMAND ${A_COMPILER} ${A_FLAGS} -MD -MF ${obj}.d -c ${src} -o ${obj}
      DEPENDS ${src}
      DEPFILE ${obj}.d
      COMMENT "${A_COMMENT}: ${rel}"
      VERBATIM)
    list(APPEND objects ${obj})
  endforeach()
  set(${out} ${objects} PARENT_SCOPE)
endfunction()
