# The business records: the records window, adding, changing and deleting records.
orvane_test(NAME business_records_test SOURCES desk/BusinessRecordsTest.cpp LIBS orvane_core_test_support orvane_desk)

# The real program under its own X server: the phone book's add, find, change and delete.
add_test(NAME records_e2e
  COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" ${CMAKE_CURRENT_SOURCE_DIR}/e2e/records_e2e.sh
          $<TARGET_FILE:Orvane> $<TARGET_FILE:orvane_make_stores>)
set_tests_properties(records_e2e PROPERTIES TIMEOUT 120 RESOURCE_LOCK xvfb)
