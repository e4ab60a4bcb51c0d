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

start_and_type_password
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

start_and_type_password
wait_for_window '^Orvane$'
sleep 0.5
[ "$(md5sum <"$entry")" = "$first" ] || { echo "the second start changed the entry" >&2; exit 1; }
[ "$(ls -A "$HOME/Desktop" | wc -l)" -eq 1 ] || { echo "the desktop holds more than the entry" >&2; exit 1; }
echo "1 passed, 0 failed"
