orvane_test(NAME startup_test SOURCES core/StartupTest.cpp LIBS orvane_core_test_support)

# The initial-password script on its own, without an X server.
add_test(NAME set_initial_password_test COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/set_initial_password_test.sh)
set_tests_properties(set_initial_password_test PROPERTIES ENVIRONMENT "ORVANE_INI=$<TARGET_FILE:orvane_ini>")

# The README's first start on a terminal (tmux) up to a login with the password chosen there.
orvane_program_e2e(NAME first_start_e2e)
