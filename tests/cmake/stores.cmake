orvane_test(NAME RecordTableEngineTest SOURCES platform/RecordTableEngineTest.cpp LIBS orvane_platform)
orvane_test(NAME DatabaseTest SOURCES platform/DatabaseTest.cpp LIBS orvane_platform)
orvane_test(NAME StoreLayoutTest SOURCES platform/StoreLayoutTest.cpp LIBS orvane_store_layout)
