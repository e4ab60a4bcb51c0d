set(_launcher_fixture core/launcher/LauncherFixture.h core/launcher/LauncherFixture.cpp)
orvane_test(NAME launcher_icons_test SOURCES core/launcher/FileIconsTest.cpp LIBS orvane_platform)
orvane_test(NAME launcher_panel_test
  SOURCES core/launcher/LauncherLoadTest.cpp core/launcher/LauncherAddTest.cpp ${_launcher_fixture}
  LIBS orvane_core_test_support)
orvane_test(NAME launcher_commands_test
  SOURCES core/launcher/LauncherCommandsTest.cpp core/launcher/LauncherHotkeysTest.cpp ${_launcher_fixture}
  LIBS orvane_core_test_support)

# Icons as a user sees them: the real X platform under its own Xvfb, with a desktop entry of the
# test's own among the installed ones.
add_executable(launcher_icons_x11_test core/launcher/LauncherIconsX11Test.cpp ${_launcher_fixture})
target_link_libraries(launcher_icons_x11_test PRIVATE orvane_test_main orvane_core_test_support)
add_test(NAME launcher_icons_x11
  COMMAND xvfb-run -a -s "-screen 0 1024x768x24" $<TARGET_FILE:launcher_icons_x11_test>)
set_tests_properties(launcher_icons_x11 PROPERTIES RESOURCE_LOCK xvfb TIMEOUT 120
  ENVIRONMENT "QT_QPA_PLATFORM=xcb;XDG_DATA_HOME=${CMAKE_CURRENT_SOURCE_DIR}/data/xdg")
