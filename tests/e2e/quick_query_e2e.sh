#!/usr/bin/env bash
# Starts the real program under its own X server with a stand-in browser
# (an xdg-open first on PATH that notes its address), adds a quick-query site through the list's
# menu and add window, selects it, and checks that the browser got the site's address.
# Arguments: the Orvane executable, the store layout tool. Runs inside xvfb-run.
set -euo pipefail
program="$1"
make_stores="$2"
source "$(dirname "$0")/common.sh"

prepare_program_folder
use_stand_in_browser

start_and_log_in
locate_main_window
mx=$X
my=$Y

main_menu_button 快速查询按钮
click_and_wait "$main" "$BUTTON_X" "$BUTTON_Y" 1
# The list lies at (5,39) in the link-list panel at (16,36); its menu's first item adds a site.
click_and_wait "$main" $((mx + 16 + 5 + 150)) $((my + 36 + 39 + 200)) 3
xdotool key Down Return
wait_for_window '^添加快速查询网站$'
add=$(xdotool search --onlyvisible --name '^添加快速查询网站$' | head -1)
wait_for_place "$add"
xdotool mousemove $((X + 48 + 60)) $((Y + 30 + 9)) click 1
xdotool type --delay 20 "http://quick.example/e2e?q=1"
xdotool mousemove $((X + 48 + 60)) $((Y + 51 + 9)) click 1
xdotool type --delay 20 "E2E Site"
xdotool mousemove $((X + 208 + 24)) $((Y + 37 + 12)) click 1
wait_for_no_window '^添加快速查询网站$'

# The new site is the list's only row, just below the header.
xdotool mousemove $((mx + 16 + 5 + 100)) $((my + 36 + 39 + 34)) click 1
expect_opened "http://quick.example/e2e?q=1"
echo "1 passed, 0 failed"
