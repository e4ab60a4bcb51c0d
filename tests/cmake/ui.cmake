orvane_test(NAME UiToolkitTest SOURCES platform/UiToolkitTest.cpp LIBS orvane_platform orvane_resources Qt6::Svg)

# Windows and message boxes as a window manager sees them: the real X platform under its own Xvfb.
add_executable(skinned_window_x11_test platform/SkinnedWindowX11Test.cpp)
target_link_libraries(skinned_window_x11_test PRIVATE orvane_test_main orvane_platform PkgConfig::XCB)
add_test(NAME skinned_window_x11
  COMMAND xvfb-run -a -s "-screen 0 1024x768x24" $<TARGET_FILE:skinned_window_x11_test>)
set_tests_properties(skinned_window_x11 PROPERTIES RESOURCE_LOCK xvfb TIMEOUT 120 ENVIRONMENT "QT_QPA_PLATFORM=xcb")
