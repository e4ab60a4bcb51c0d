# The real program under its own X server: start, type a password, log in.
add_test(NAME login_e2e
  COMMAND xvfb-run -a -s "-screen 0 1280x800x24" ${CMAKE_CURRENT_SOURCE_DIR}/e2e/login_e2e.sh
          $<TARGET_FILE:Orvane> $<TARGET_FILE:orvane_make_stores>)
set_tests_properties(login_e2e PROPERTIES TIMEOUT 120 RESOURCE_LOCK xvfb)

# A launcher entry given Alt+T on the list starts from the desktop.
add_test(NAME launcher_hotkey_e2e
  COMMAND xvfb-run -a -s "-screen 0 1280x800x24" ${CMAKE_CURRENT_SOURCE_DIR}/e2e/launcher_hotkey_e2e.sh
          $<TARGET_FILE:Orvane> $<TARGET_FILE:orvane_make_stores>)
set_tests_properties(launcher_hotkey_e2e PROPERTIES TIMEOUT 120 RESOURCE_LOCK xvfb)

# 我的网页: a page added to slot 1 through its menu opens in a stand-in browser.
add_test(NAME my_pages_e2e
  COMMAND xvfb-run -a -s "-screen 0 1280x800x24" ${CMAKE_CURRENT_SOURCE_DIR}/e2e/my_pages_e2e.sh
          $<TARGET_FILE:Orvane> $<TARGET_FILE:orvane_make_stores>)
set_tests_properties(my_pages_e2e PROPERTIES TIMEOUT 120 RESOURCE_LOCK xvfb)

# 网搜: a keyword typed and Enter pressed opens the 百度 news search in a stand-in browser.
add_test(NAME web_search_e2e
  COMMAND xvfb-run -a -s "-screen 0 1280x800x24" ${CMAKE_CURRENT_SOURCE_DIR}/e2e/web_search_e2e.sh
          $<TARGET_FILE:Orvane> $<TARGET_FILE:orvane_make_stores>)
set_tests_properties(web_search_e2e PROPERTIES TIMEOUT 120 RESOURCE_LOCK xvfb)

# The online-music window opens at start-up when the settings ask for it.
add_test(NAME music_startup_e2e
  COMMAND xvfb-run -a -s "-screen 0 1280x800x24" ${CMAKE_CURRENT_SOURCE_DIR}/e2e/music_startup_e2e.sh
          $<TARGET_FILE:Orvane> $<TARGET_FILE:orvane_make_stores>)
set_tests_properties(music_startup_e2e PROPERTIES TIMEOUT 120 RESOURCE_LOCK xvfb)
