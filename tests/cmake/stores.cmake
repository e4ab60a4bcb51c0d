orvane_test(NAME RecordTableEngineTest SOURCES platform/RecordTableEngineTest.cpp LIBS orvane_platform)
orvane_test(NAME DatabaseTest SOURCES platform/DatabaseTest.cpp LIBS orvane_platform)
orvane_test(NAME StoreLayoutTest SOURCES platform/StoreLayoutTest.cpp LIBS orvane_store_layout)
# The stores the sections keep: a missing or unusable one ends the program at start.
orvane_test(NAME section_stores_test SOURCES sections/SectionStoresTest.cpp LIBS orvane_core_test_support orvane_sections)
