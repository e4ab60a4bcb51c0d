#!/usr/bin/env bash
# Starts the real program in a fresh program folder under its own X server, types the
# administrator's password, logs in and checks that the main window opened.
# Arguments: the Orvane executable, the store layout tool. Runs inside xvfb-run.
set -euo pipefail
program="$1"
make_stores="$2"
source "$(dirname "$0")/common.sh"

prepare_program_folder

# Cancelling the first login ends the program with exit code 0.
(cd "$folder" && QT_QPA_PLATFORM=xcb ./Orvane) &
pid=$!
wait_for_window '^Orvane 登录$'
focus_window "$(xdotool search --onlyvisible --name '^Orvane 登录$' | head -1)"
xdotool key alt+x
code=0
wait "$pid" || code=$?
pid=""
[ "$code" -eq 0 ] || { echo "cancel ended the program with code $code" >&2; exit 1; }

start_and_log_in

# The main window's start wrote the remembered-folder files into the current folder.
[ "$("$orvane_ini" get "$folder/KSJ.dll" Config RecordDir)" = "$folder" ] || { echo "KSJ.dll names no RecordDir" >&2; exit 1; }
if xdotool search --onlyvisible --name '^Orvane 登录$' >/dev/null 2>&1; then
  echo "the login window is still open" >&2
  exit 1
fi
kill -0 "$pid"
echo "2 passed, 0 failed"
