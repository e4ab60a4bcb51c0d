#!/usr/bin/env bash
# The account file replaced by a link to /dev/zero: the real program says the file cannot be read
# within seconds, ends when the message is closed, and leaves the link as it was.
# Arguments: the Orvane executable, the store layout tool. Runs inside xvfb-run.
set -euo pipefail
program="$1"
make_stores="$2"
source "$(dirname "$0")/common.sh"

prepare_program_folder
rm -f "$folder/data/sysdl.dat"
ln -s /dev/zero "$folder/data/sysdl.dat"

(cd "$folder" && QT_QPA_PLATFORM=xcb ./Orvane) &
pid=$!
box=""
for _ in $(seq 1 100); do
  box=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1) && [ -n "$box" ] && break
  kill -0 "$pid" 2>/dev/null || { echo "the program ended without a message" >&2; exit 1; }
  sleep 0.1
done
[ -n "$box" ] || { echo "no message within 10 s" >&2; exit 1; }
# The message box, not the login window: nobody can log in without the accounts.
if xdotool search --onlyvisible --name '^Orvane 登录$' >/dev/null 2>&1; then
  echo "the login window opened" >&2
  exit 1
fi
focus_window "$box"
xdotool key Return
wait_for_exit "$pid" 50
code=0
wait "$pid" || code=$?
pid=""
[ "$code" -eq 0 ] || { echo "the program ended with code $code" >&2; exit 1; }
[ "$(readlink "$folder/data/sysdl.dat")" = /dev/zero ] || { echo "the link was replaced" >&2; exit 1; }
echo "1 passed, 0 failed"
