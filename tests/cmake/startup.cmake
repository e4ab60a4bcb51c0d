orvane_test(NAME open_stores_test SOURCES core/OpenStoresTest.cpp LIBS orvane_core_test_support)
