orvane_test(NAME startup_test SOURCES core/StartupTest.cpp LIBS orvane_core_test_support)

# The initial-password script on its own, without an X server.
add_test(NAME set_initial_password_test COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/set_initial_password_test.sh)

# The README's first start on a terminal (tmux) up to a login with the password chosen there.
add_test(NAME first_start_e2e
  COMMAND xvfb-run -a -s "-screen 0 1280x800x24" ${CMAKE_CURRENT_SOURCE_DIR}/e2e/first_start_e2e.sh
          $<TARGET_FILE:Orvane> $<TARGET_FILE:orvane_make_stores>)
set_tests_properties(first_start_e2e PROPERTIES TIMEOUT 120 RESOURCE_LOCK xvfb)
