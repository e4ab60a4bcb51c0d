# The scripts' settings-file tool on its own.
add_test(NAME orvane_ini_test COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/orvane_ini_test.sh $<TARGET_FILE:orvane_ini>)
