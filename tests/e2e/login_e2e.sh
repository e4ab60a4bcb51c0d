#!/usr/bin/env bash
# Starts the real program in a fresh program folder under its own X server, types the
# administrator's password, logs in and checks that the main window opened.
# Arguments: the Orvane executable, the store layout tool. Runs inside xvfb-run.
set -euo pipefail
program="$1"
make_stores="$2"
here="$(cd "$(dirname "$0")" && pwd)"

folder="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$folder"' EXIT
cp "$program" "$folder/Orvane"
"$make_stores" "$folder"
"$here/../../scripts/set-initial-password" "$folder" <<<"e2e-secret" >/dev/null

cd "$folder"
QT_QPA_PLATFORM=xcb ./Orvane &
pid=$!

wait_for_window() {
  for _ in $(seq 1 100); do
    if xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  echo "window '$1' did not appear" >&2
  return 1
}

wait_for_window '^Orvane 登录$'
login=$(xdotool search --onlyvisible --name '^Orvane 登录$' | head -1)
xdotool windowactivate --sync "$login" 2>/dev/null || xdotool windowfocus --sync "$login"
sleep 0.3
xdotool type --delay 20 "e2e-secret"
xdotool key Return
wait_for_window '^Orvane$'

# The main window's start wrote the remembered-folder files into the current folder.
grep -q "RecordDir=$folder" "$folder/KSJ.dll"
if xdotool search --onlyvisible --name '^Orvane 登录$' >/dev/null 2>&1; then
  echo "the login window is still open" >&2
  exit 1
fi
kill -0 "$pid"
echo "1 passed, 0 failed"
