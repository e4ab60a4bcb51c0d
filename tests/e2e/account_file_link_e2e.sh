#!/usr/bin/env bash
# The account file replaced by a link to /dev/zero: the real program says the file cannot be read
# within seconds, ends when the message is closed, and leaves the link as it was. A link to an
# account file kept elsewhere is written through and stays a link.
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

# A link to the account file kept elsewhere: a login writes through it, and it stays a link.
rm "$folder/data/sysdl.dat"
start_and_log_in
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
mkdir "$folder/disk"
mv "$folder/data/sysdl.dat" "$folder/disk/sysdl.dat"
ln -s "$folder/disk/sysdl.dat" "$folder/data/sysdl.dat"
cp "$folder/disk/sysdl.dat" "$folder/before-login"
start_and_log_in
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
[ "$(readlink "$folder/data/sysdl.dat")" = "$folder/disk/sysdl.dat" ] || { echo "the working link was replaced" >&2; exit 1; }
! cmp -s "$folder/disk/sysdl.dat" "$folder/before-login" || { echo "the login wrote nothing through the link" >&2; exit 1; }
[ "$(stat -c %a "$folder/disk/sysdl.dat")" = 600 ] || { echo "the account file is no longer owner-only" >&2; exit 1; }
[ -z "$(find "$folder/data" -name 'sysdl.dat?*' -newer "$folder/before-login")" ] || { echo "a stray file beside the link" >&2; exit 1; }
echo "2 passed, 0 failed"
