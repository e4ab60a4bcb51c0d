# The power panel, the scheduled shutdown and its tray icon, and the services behind them. No test
# can reach the machine's own system bus: it is pointed at nothing, or at a private bus.
orvane_test(NAME power_section_test SOURCES sections/PowerTest.cpp LIBS orvane_core_test_support orvane_sections)
orvane_test(NAME power_services_test SOURCES platform/PowerServicesTest.cpp LIBS orvane_platform_sound)
set_tests_properties(power_section_test power_services_test PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent/orvane-test-bus")

# The real program under its own X server with trayer and a private bus: schedule, tray, request.
orvane_program_e2e(NAME shutdown_e2e SCREEN 1280x1024 TIMEOUT 180)

# The balloon tips as a user sees them: the real X platform under its own Xvfb.
add_executable(shutdown_tips_x11_test sections/ShutdownTipsX11Test.cpp)
target_link_libraries(shutdown_tips_x11_test PRIVATE orvane_test_main orvane_core_test_support orvane_sections)
add_test(NAME shutdown_tips_x11
  COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:shutdown_tips_x11_test>)
set_tests_properties(shutdown_tips_x11 PROPERTIES RESOURCE_LOCK xvfb TIMEOUT 120
  ENVIRONMENT "QT_QPA_PLATFORM=xcb;DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent/orvane-test-bus")
