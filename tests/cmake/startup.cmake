orvane_test(NAME startup_test SOURCES core/StartupTest.cpp LIBS orvane_core_test_support)
