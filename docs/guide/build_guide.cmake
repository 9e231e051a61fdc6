# Writes the user guide: the generated parts and examples (kelnug_gen), what the example programs print, then
# the HTML and the PDF from the same AsciiDoc text. Run by the kelnug target (docs/guide/CMakeLists.txt).
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " line)
    message(FATAL_ERROR "the user guide: '${line}' failed (${status})")
  endif()
endfunction()

file(REMOVE_RECURSE ${OUT}/gen ${OUT}/out ${OUT}/images ${HTML})
run(${GEN} ${SRC} ${OUT})

# The example programs: their output, under the command that runs them.
foreach(pair "c-example;${C_EXAMPLE}" "cpp-example;${CPP_EXAMPLE}")
  list(GET pair 0 id)
  list(GET pair 1 program)
  execute_process(COMMAND ${program} OUTPUT_VARIABLE printed RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the user guide: ${program} failed (${status})")
  endif()
  file(WRITE ${OUT}/out/${id}.txt "$ ./${id}\n${printed}")
endforeach()

# Images: the wizard's screenshots and the charts the examples drew, in one folder for both forms.
file(MAKE_DIRECTORY ${OUT}/images)
foreach(image ${DOCS}/main-calc.png ${DOCS}/main-vb.png ${DOCS}/splash.png ${OUT}/plan-day.svg
              ${OUT}/plan-peak-sweep.svg)
  file(COPY ${image} DESTINATION ${OUT}/images)
endforeach()

# A reference to an attribute that was never written (a number the generator did not compute) fails the
# build, as does any other warning.
set(common -a attribute-missing=warn --failure-level=WARN -a gendir=${OUT}/gen -a keln-version=${VERSION}
    -a srcdir=${SRC})
run(${ASCIIDOCTOR} ${common} -a imagesdir=images -D ${HTML} -o index.html ${SRC}/kelnug.adoc)
file(COPY ${OUT}/images DESTINATION ${HTML})
run(${ASCIIDOCTOR_PDF} ${common} -a imagesdir=${OUT}/images -a pdf-theme=${SRC}/kelnug-theme.yml
    -o ${PDF} ${SRC}/kelnug.adoc)
