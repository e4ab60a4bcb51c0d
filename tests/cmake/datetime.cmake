orvane_test(NAME LunarCalendarTest SOURCES platform/LunarCalendarTest.cpp LIBS orvane_platform)
orvane_test(NAME DateDisplayTest SOURCES core/DateDisplayTest.cpp LIBS orvane_core)
