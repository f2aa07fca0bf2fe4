# The checker on a small tree with one of each fault: it must fail and name every one.
#   cmake -DCHECKER=<IncludeLayers> -DFIXTURE=<tests/layers/fixture> -P CheckFixture.cmake
execute_process(COMMAND ${CHECKER} ${FIXTURE} ${FIXTURE}/Layers.txt
  RESULT_VARIABLE result OUTPUT_VARIABLE output)
file(READ ${FIXTURE}/expected.txt expected)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "the checker exited ${result} on the faulty tree, not 1:\n${output}")
endif()
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "the checker said:\n${output}\ninstead of:\n${expected}")
endif()
