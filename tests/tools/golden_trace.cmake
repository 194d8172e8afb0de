# Run with -P: runs the command RUN (a list; empty items are left out) and fails unless it exits
# with status 0 and its standard output, kept in OUTPUT, is the file GOLDEN byte for byte, a
# file that is not empty.
file(SIZE ${GOLDEN} golden_size)
if(golden_size EQUAL 0)
  message(FATAL_ERROR "${GOLDEN} is empty")
endif()
execute_process(COMMAND ${RUN} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the trace ended with ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${GOLDEN} RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "${OUTPUT} differs from ${GOLDEN}")
endif()
