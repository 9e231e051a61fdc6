# keln_stage_files(OUT DIR <folder> FILES <files...>): copies each file into the folder at build time, again
# whenever it changes, and sets OUT to the copies' paths, for a target to depend on.
function(keln_stage_files out)
  cmake_parse_arguments(A "" "DIR" "FILES" ${ARGN})
  set(staged "")
  foreach(file IN LISTS A_FILES)
    get_filename_component(name ${file} NAME)
    add_custom_command(OUTPUT ${A_DIR}/${name}
      COMMAND ${CMAKE_COMMAND} -E copy ${file} ${A_DIR}/${name}
      DEPENDS ${file} VERBATIM)
    list(APPEND staged ${A_DIR}/${name})
  endforeach()
  set(${out} ${staged} PARENT_SCOPE)
endfunction()
