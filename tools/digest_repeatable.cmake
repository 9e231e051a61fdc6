# The same seeded calls twice give the same answers bit for bit: the library keeps no state between calls.
foreach(run a b)
  execute_process(COMMAND ${DIGEST} ${LIBRARY} 5000 7 ${WORK}/digest_${run}.bin
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR err MATCHES "did not return")
    message(FATAL_ERROR "keln_digest run ${run} failed (${rc}): ${err}")
  endif()
endforeach()
execute_process(COMMAND ${DIGEST} --compare ${WORK}/digest_a.bin ${WORK}/digest_b.bin
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
file(REMOVE ${WORK}/digest_a.bin ${WORK}/digest_b.bin)
if(NOT rc EQUAL 0 OR NOT out MATCHES "5000 calls compared, 0 differ")
  message(FATAL_ERROR "two runs of the same calls differ:\n${out}")
endif()
