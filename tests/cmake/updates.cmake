# Version texts, downloads, signed updates and the updater.
add_library(orvane_loopback_http STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/support/LoopbackHttpServer.h ${CMAKE_CURRENT_SOURCE_DIR}/support/LoopbackHttpServer.cpp)
target_link_libraries(orvane_loopback_http PUBLIC orvane_test_main Qt6::Network)

orvane_test(NAME http_get_test SOURCES platform/HttpGetTest.cpp LIBS orvane_loopback_http)
