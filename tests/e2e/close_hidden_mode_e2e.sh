#!/usr/bin/env bash
# Closing the main window ends the program in the hidden start mode too, where the window is a
# tool window without a taskbar button: the window manager's close (Alt+F4 under Openbox) ends the
# process.
# Arguments: the Orvane executable, the store layout tool. Runs inside xvfb-run.
set -euo pipefail
program="$1"
make_stores="$2"
source "$(dirname "$0")/common.sh"

prepare_program_folder
start_openbox

"$orvane_ini" set "$folder/Program.dll" Config 隐藏启动窗口 0
start_and_log_in
locate_main_window
# Over the window, so that it stays out of its edge while it takes the key.
xdotool mousemove --sync $((X + 100)) $((Y + 200))
focus_window "$main"
xdotool key alt+F4
wait_for_exit "$pid"
pid=""
