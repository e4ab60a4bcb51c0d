orvane_test(NAME web_search_test SOURCES sections/SearchTest.cpp LIBS orvane_core_test_support orvane_sections)
orvane_test_uses_writers(web_search_test)

add_library(orvane_web_test_support STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/sections/WebFixture.h ${CMAKE_CURRENT_SOURCE_DIR}/sections/WebFixture.cpp)
target_include_directories(orvane_web_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(orvane_web_test_support PUBLIC orvane_core_test_support orvane_sections)

orvane_test(NAME site_lists_test SOURCES sections/SiteListsTest.cpp LIBS orvane_web_test_support)
orvane_test(NAME web_directory_test SOURCES sections/WebDirectoryTest.cpp LIBS orvane_web_test_support)
