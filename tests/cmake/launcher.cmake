set(_launcher_fixture core/launcher/LauncherFixture.h core/launcher/LauncherFixture.cpp)
orvane_test(NAME launcher_icons_test SOURCES core/launcher/FileIconsTest.cpp LIBS orvane_platform)
orvane_test(NAME launcher_panel_test
  SOURCES core/launcher/LauncherLoadTest.cpp core/launcher/LauncherAddTest.cpp ${_launcher_fixture}
  LIBS orvane_core_test_support)
orvane_test(NAME launcher_commands_test
  SOURCES core/launcher/LauncherCommandsTest.cpp core/launcher/LauncherHotkeysTest.cpp ${_launcher_fixture}
  LIBS orvane_core_test_support)
