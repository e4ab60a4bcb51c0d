#!/usr/bin/env bash
# Edge docking of the real program under a window manager that keeps windows on screen (Openbox):
# in the hidden start mode the main window docks at the right edge leaving a strip of 2 pixels,
# comes back whole when the pointer touches the strip, and docks again when the pointer leaves.
# Arguments: the Orvane executable, the store layout tool. Runs inside xvfb-run (1600 x 1000).
set -euo pipefail
program="$1"
make_stores="$2"
source "$(dirname "$0")/common.sh"

prepare_program_folder
start_openbox

"$orvane_ini" set "$folder/Program.dll" Config 隐藏启动窗口 0
start_and_log_in
main=$(xdotool search --onlyvisible --name '^Orvane$' | head -1)
screen_width=$(xdotool getdisplaygeometry | cut -d' ' -f1)

xdotool mousemove 10 10
expect_main_at $((screen_width - 2)) 2 "docked at the right"
xdotool mousemove $((screen_width - 1)) 300
expect_main_at $((screen_width - 389)) 389 "back from the strip"
xdotool mousemove 10 10
expect_main_at $((screen_width - 2)) 2 "docked again"
