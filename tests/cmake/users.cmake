orvane_test(NAME user_windows_test SOURCES core/users/UserWindowsTest.cpp LIBS orvane_core_test_support)
orvane_test(NAME user_backup_test SOURCES core/users/UserBackupTest.cpp LIBS orvane_core_test_support)
orvane_test(NAME desktop_shortcut_test SOURCES core/users/DesktopShortcutTest.cpp LIBS orvane_core_test_support)
