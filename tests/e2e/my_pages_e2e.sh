#!/usr/bin/env bash
# Starts the real program under its own X server with a stand-in browser on PATH, logs in, opens
# 我的网页, adds a page to slot 1 through the slot's menu and clicks the slot: the stand-in must
# receive exactly that address.
# Arguments: the Orvane executable, the store layout tool. Runs inside xvfb-run.
set -euo pipefail
program="$1"
make_stores="$2"
source "$(dirname "$0")/common.sh"

prepare_program_folder
use_stand_in_browser
start_and_log_in
locate_main_window

main_menu_button 我的网页按钮
click_and_wait "$main" "$BUTTON_X" "$BUTTON_Y" 1
# Slot 1 lies at (8,8) in the panel, 78 x 22; its menu's first item is 添加网页.
click_and_wait "$main" $((X + 13 + 8 + 39)) $((Y + 24 + 8 + 11)) 3
until_changed "$main" xdotool key Down Return
# The add box at (64,216): 网址编辑框 at (48,30), 名称编辑框 at (48,51), the OK button at (208,37).
address="http://example.com/e2e?q=1&r=2"
xdotool mousemove $((X + 64 + 48 + 70)) $((Y + 216 + 30 + 9)) click 1
xdotool type --delay 20 "$address"
xdotool mousemove $((X + 64 + 48 + 70)) $((Y + 216 + 51 + 9)) click 1
xdotool type --delay 20 "e2e page"
xdotool mousemove $((X + 64 + 208 + 24)) $((Y + 216 + 37 + 12)) click 1
slot_stored() { [ "$("$orvane_ini" get "$folder/dll/TJ.dll" w w1)" = "$address" ]; }
poll 100 slot_stored || { echo "slot 1 was not stored" >&2; head -4 "$folder/dll/TJ.dll" >&2; exit 1; }

xdotool mousemove $((X + 13 + 8 + 39)) $((Y + 24 + 8 + 11)) click 1
expect_opened "$address"
echo "1 passed, 0 failed"
