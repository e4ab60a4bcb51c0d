#!/usr/bin/env bash
# Starts the real program with a temporary home that has a desktop folder: the first start puts
# a valid Orvane.desktop there and says so once; the second start leaves it as it is.
# Arguments: the Orvane executable, the store layout tool. Runs inside xvfb-run.
set -euo pipefail
program="$1"
make_stores="$2"
source "$(dirname "$0")/common.sh"

prepare_program_folder
mkdir -p "$HOME/Desktop"
entry="$HOME/Desktop/Orvane.desktop"

start_once() {
  cd "$folder"
  QT_QPA_PLATFORM=xcb ./Orvane &
  pid=$!
  wait_for_window '^Orvane 登录$'
  local login
  login=$(xdotool search --onlyvisible --name '^Orvane 登录$' | head -1)
  xdotool windowactivate --sync "$login" 2>/dev/null || xdotool windowfocus --sync "$login" 2>/dev/null || true
  sleep 0.3
  xdotool type --delay 20 "$e2e_password"
  xdotool key Return
}

start_once
for _ in $(seq 1 100); do [ -f "$entry" ] && break; sleep 0.1; done
[ -f "$entry" ] || { echo "no desktop entry after the first start" >&2; exit 1; }
desktop-file-validate "$entry"
grep -qx "Exec=\"$folder/Orvane\"" "$entry"
# The message "数据加载完毕" holds the start until it is answered; then the main window shows.
sleep 0.5
xdotool key Return
wait_for_window '^Orvane$'
first=$(md5sum <"$entry")
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""

start_once
wait_for_window '^Orvane$'
sleep 0.5
[ "$(md5sum <"$entry")" = "$first" ] || { echo "the second start changed the entry" >&2; exit 1; }
[ "$(ls -A "$HOME/Desktop" | wc -l)" -eq 1 ] || { echo "the desktop holds more than the entry" >&2; exit 1; }
echo "1 passed, 0 failed"
