#!/usr/bin/env bash
# Starts the real program under its own X server with one launcher entry (a script of this test
# that leaves a marker file), logs in, opens the launcher, gives the entry Alt+T on the list, and
# then presses Alt+T on the desktop: the entry's program must start. Then the program is started
# again and the stored key pressed again: the entry's program must start again.
# Arguments: the Orvane executable, the store layout tool. Runs inside xvfb-run (1280 wide).
set -euo pipefail
program="$1"
make_stores="$2"
source "$(dirname "$0")/common.sh"

prepare_program_folder

add_marker_entry 0
"$orvane_ini" set "$folder/dll/Setup.dll" Label 当前标签 常用软件

start_and_log_in
locate_main_window

# 我的程序按钮 lies at (16,72) in the main menu, which lies at (13,24) in the window.
click_and_wait "$main" $((X + 13 + 16 + 24)) $((Y + 24 + 72 + 24))
# The first row of the launcher list, which starts at (0,32) in the panel.
click_and_wait "$main" $((X + 13 + 60)) $((Y + 24 + 32 + 18))
xdotool keydown alt
xdotool key t
xdotool keyup alt

stored_key() {
  /usr/bin/python3 -c 'import sqlite3, sys
db = sqlite3.connect(sys.argv[1] + "/data/Shortcut Path.dat")
sys.exit(0 if db.execute("select 热键 from records where 名称 = ?", ("marker",)).fetchone()[0] else 1)' "$folder"
}
poll 100 stored_key || { echo "the list did not store Alt+T" >&2; exit 1; }

# Presses Alt+T on the desktop; true once the entry's program has started.
press_stored_key() {
  rm -f "$folder/started"
  xdotool mousemove 5 5
  poll 10 press_once
}
# One press, and half a second for the program to start; the key may be registered only just
# after the main window shows.
press_once() {
  xdotool key alt+t
  poll 5 file_has_line "$folder/started" ""
}

# Now from anywhere on the desktop.
press_stored_key || { echo "Alt+T did not start the entry's program" >&2; exit 1; }

# A restart registers the stored key again: the same press starts the program without the
# launcher being opened.
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
start_and_log_in
press_stored_key || { echo "after a restart Alt+T did not start the entry's program" >&2; exit 1; }
echo "2 passed, 0 failed"
