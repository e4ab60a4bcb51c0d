# The business records: the records window, adding, changing and deleting records.
orvane_test(NAME business_records_test SOURCES sections/BusinessRecordsTest.cpp sections/RecordsKeyboardTest.cpp
  sections/RecordsScreenTest.cpp
  LIBS orvane_core_test_support orvane_sections)

# The real program under its own X server: the phone book's add, find, change and delete.
orvane_program_e2e(NAME records_e2e SCREEN 1280x1024)

# The phone book on a screen lower than it (scale factor 1.25 on 800 x 600): in sight, slid by the
# pointer, closed by Escape and by its close button.
orvane_program_e2e(NAME records_scaled_e2e SCREEN 800x600)
