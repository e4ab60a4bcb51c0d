# The business records: the records window, adding, changing and deleting records.
orvane_test(NAME business_records_test SOURCES sections/BusinessRecordsTest.cpp sections/RecordsKeyboardTest.cpp
  sections/RecordsScreenTest.cpp
  LIBS orvane_core_test_support orvane_sections)

# The real program under its own X server: the phone book's add, find, change and delete.
orvane_program_e2e(NAME records_e2e SCREEN 1280x1024)
