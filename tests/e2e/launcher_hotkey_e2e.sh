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

cat >"$folder/marker.sh" <<SCRIPT
#!/bin/sh
touch "$folder/started"
SCRIPT
chmod +x "$folder/marker.sh"

/usr/bin/python3 - "$folder" <<'PY'
import sqlite3, sys
folder = sys.argv[1]
db = sqlite3.connect(folder + "/data/Shortcut Path.dat")
db.execute('INSERT INTO records ("标签", "名称", "路径", "热键") VALUES (?, ?, ?, 0)',
           ("常用软件", "marker", folder + "/marker.sh"))
db.commit()
with open(folder + "/dll/Setup.dll", "wb") as f:
    f.write("[Label]\r\n当前标签=常用软件\r\n".encode("gbk"))
PY

start_and_log_in
main=$(xdotool search --onlyvisible --name '^Orvane$' | head -1)
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$main")"   # X, Y of the main window

# 我的程序按钮 lies at (16,72) in the main menu, which lies at (13,24) in the window.
xdotool mousemove $((X + 13 + 16 + 24)) $((Y + 24 + 72 + 24)) click 1
sleep 0.5
# The first row of the launcher list, which starts at (0,32) in the panel.
xdotool mousemove $((X + 13 + 60)) $((Y + 24 + 32 + 18)) click 1
sleep 0.3
xdotool keydown alt
sleep 0.2
xdotool key t
sleep 0.2
xdotool keyup alt
sleep 0.5

# Presses Alt+T on the desktop; true once the entry's program has started.
press_stored_key() {
  rm -f "$folder/started"
  xdotool mousemove 5 5
  xdotool key alt+t
  for _ in $(seq 1 50); do
    [ -f "$folder/started" ] && return 0
    sleep 0.1
  done
  return 1
}

# Now from anywhere on the desktop.
press_stored_key || { echo "Alt+T did not start the entry's program" >&2; exit 1; }

# A restart registers the stored key again: the same press starts the program without the
# launcher being opened.
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
start_and_log_in
sleep 0.5
press_stored_key || { echo "after a restart Alt+T did not start the entry's program" >&2; exit 1; }
echo "2 passed, 0 failed"
