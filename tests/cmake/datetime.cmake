pkg_check_modules(ICU_I18N REQUIRED IMPORTED_TARGET icu-i18n icu-uc)
orvane_test(NAME LunarCalendarTest SOURCES platform/LunarCalendarTest.cpp
  LIBS orvane_platform PkgConfig::ICU_I18N)
orvane_test(NAME DateDisplayTest SOURCES core/DateDisplayTest.cpp LIBS orvane_core_test_support)
