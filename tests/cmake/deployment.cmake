# The build's copy of the deployment settings beside the executable.
add_test(NAME copy_if_missing_test
  COMMAND ${CMAKE_COMMAND} -DSCRIPT=${PROJECT_SOURCE_DIR}/resources/deployment/CopyIfMissing.cmake
          -DSOURCE=${PROJECT_SOURCE_DIR}/resources/deployment/orvane.conf
          -DWORK=${CMAKE_CURRENT_BINARY_DIR}/copy_if_missing -P ${CMAKE_CURRENT_SOURCE_DIR}/deployment/CopyIfMissingTest.cmake)
