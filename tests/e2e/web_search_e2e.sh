#!/usr/bin/env bash
# Starts the real program under its own X server with a stand-in browser on PATH, logs in, opens
# 网搜, types a keyword and presses Enter: the stand-in must receive the 百度 news search for it,
# with every byte of the keyword's GBK form but letters, digits and "-._~" percent-encoded.
# Arguments: the Orvane executable, the store layout tool. Runs inside xvfb-run.
set -euo pipefail
program="$1"
make_stores="$2"
source "$(dirname "$0")/common.sh"

prepare_program_folder
use_stand_in_browser
start_and_log_in
locate_main_window

click_main_menu_button 网搜按钮
wait_for_window '^网搜$'
search=$(xdotool search --onlyvisible --name '^网搜$' | head -1)
wait_for_place "$search"
focus_window "$search"
# 编辑框1 lies at (96,48), 248 x 20.
xdotool mousemove --sync $((X + 96 + 100)) $((Y + 48 + 10)) click 1
xdotool type --delay 30 "C++ 中文10%#a&b=c"
xdotool key Return
expect_opened "http://news.baidu.com/ns?cl=2&rn=20&tn=news&word=C%2B%2B%20%D6%D0%CE%C410%25%23a%26b%3Dc"
echo "1 passed, 0 failed"
