orvane_test(NAME user_windows_test SOURCES core/users/UserWindowsTest.cpp LIBS orvane_core_test_support)
orvane_test(NAME user_info_backup_test SOURCES core/users/UserInfoBackupTest.cpp LIBS orvane_core_test_support)
orvane_test(NAME desktop_shortcut_test SOURCES core/users/DesktopShortcutTest.cpp LIBS orvane_core_test_support)
# A program start making the desktop shortcut in a process of its own, killed at swept moments.
add_executable(desktop_entry_writer core/users/DesktopEntryWriter.cpp)
target_link_libraries(desktop_entry_writer PRIVATE orvane_core orvane_platform_testing)
target_compile_definitions(desktop_shortcut_test PRIVATE DESKTOP_ENTRY_WRITER="$<TARGET_FILE:desktop_entry_writer>")
add_dependencies(desktop_shortcut_test desktop_entry_writer)
