orvane_test(NAME web_search_test SOURCES web/SearchTest.cpp LIBS orvane_core_test_support orvane_web)
