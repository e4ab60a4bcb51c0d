add_library(orvane_core_test_support STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/core/support/ProgramFixture.h ${CMAKE_CURRENT_SOURCE_DIR}/core/support/ProgramFixture.cpp)
target_include_directories(orvane_core_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/core)
target_link_libraries(orvane_core_test_support PUBLIC orvane_test_main orvane_core orvane_store_layout)

orvane_test(NAME program_state_test SOURCES core/ProgramStateTest.cpp LIBS orvane_core_test_support)
orvane_test(NAME login_window_test SOURCES core/LoginWindowTest.cpp LIBS orvane_core_test_support)
orvane_test(NAME main_window_test SOURCES core/MainWindowTest.cpp LIBS orvane_core_test_support)
orvane_test(NAME settings_panel_test SOURCES core/SettingsPanelTest.cpp LIBS orvane_core_test_support)
orvane_test(NAME settings_test SOURCES core/SettingsTest.cpp LIBS orvane_core_test_support)
orvane_test(NAME window_placement_test SOURCES core/WindowPlacementTest.cpp LIBS orvane_core_test_support)
