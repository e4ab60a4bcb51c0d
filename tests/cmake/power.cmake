# The power panel, the scheduled shutdown and its tray icon, and the services behind them. No test
# can reach the machine's own system bus: it is pointed at nothing, or at a private bus.
orvane_test(NAME power_section_test SOURCES desk/PowerTest.cpp LIBS orvane_core_test_support orvane_desk)
orvane_test(NAME power_services_test SOURCES platform/PowerServicesTest.cpp LIBS orvane_platform)
set_tests_properties(power_section_test power_services_test PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent/orvane-test-bus")

# The real program under its own X server with trayer and a private bus: schedule, tray, request.
add_test(NAME shutdown_e2e
  COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" ${CMAKE_CURRENT_SOURCE_DIR}/e2e/shutdown_e2e.sh
          $<TARGET_FILE:Orvane> $<TARGET_FILE:orvane_make_stores>)
set_tests_properties(shutdown_e2e PROPERTIES TIMEOUT 180 RESOURCE_LOCK xvfb)
