# The real program under its own X server: start, type a password, log in.
orvane_program_e2e(NAME login_e2e)

# An account file replaced by a link to /dev/zero is reported as unreadable and left as it is.
orvane_program_e2e(NAME account_file_link_e2e)

# A launcher entry given Alt+T on the list starts from the desktop.
orvane_program_e2e(NAME launcher_hotkey_e2e)

# 我的网页: a page added to slot 1 through its menu opens in a stand-in browser.
orvane_program_e2e(NAME my_pages_e2e)

# 网搜: a keyword typed and Enter pressed opens the 百度 news search in a stand-in browser.
orvane_program_e2e(NAME web_search_e2e)

# The online-music window in a program of its own: at start-up when the settings ask for it, a
# sponsor link, closing, refusals, and a main program that never maps the web engine.
orvane_program_e2e(NAME music_startup_e2e TIMEOUT 240)
set_property(TEST music_startup_e2e APPEND PROPERTY ENVIRONMENT
  "ORVANE_OTHER_BUILD_MUSIC=$<TARGET_FILE:stand_in_music_program_other>")

# A quick-query site added through the real windows opens in a stand-in browser.
orvane_program_e2e(NAME quick_query_e2e)

# The desktop shortcut at the first start only, and a password changed through the main menu.
orvane_program_e2e(NAME users_e2e)

# Started from another folder, the program still works in its own.
orvane_program_e2e(NAME program_folder_e2e)

# Closing the main window in the hidden start mode ends the program.
orvane_program_e2e(NAME close_hidden_mode_e2e)

# A later login as 用户 closes what the administrator opened and locks the sections for keyboard and mouse.
orvane_program_e2e(NAME relogin_rights_e2e)
