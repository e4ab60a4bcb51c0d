#!/usr/bin/env bash
# Settings files swapped for links to /dev/zero: with each INI file so linked the program still logs
# in and opens its main window, reading the file as empty; with orvane.conf so linked it takes the
# account file's failure path (the installation's file password is not known) and ends. Every
# link stays as it was.
# Arguments: the Orvane executable, the store layout tool. Runs inside xvfb-run.
set -euo pipefail
program="$1"
make_stores="$2"
source "$(dirname "$0")/common.sh"

prepare_program_folder
# A file password of the installation's own, so that the shipped one cannot open the account file.
"$orvane_ini" set "$folder/orvane.conf" Account FilePassword e2e-file-password

expect_link_kept() {
  [ "$(readlink "$1")" = /dev/zero ] || { echo "$1 is no longer a link to /dev/zero" >&2; exit 1; }
}

stop_program() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
}

# A first start writes the account file and the INI files.
start_and_log_in
stop_program

passed=0
for name in Program.dll KSJ.dll "My background/My.dll" txt/ind.dll; do
  file="$folder/$name"
  [ -e "$file" ] && mv "$file" "$file.kept"
  ln -s /dev/zero "$file"
  start_and_log_in || { echo "no main window with $name linked to /dev/zero" >&2; exit 1; }
  kill -0 "$pid" || { echo "the program ended with $name linked to /dev/zero" >&2; exit 1; }
  expect_link_kept "$file"
  stop_program
  rm "$file"
  [ -e "$file.kept" ] && mv "$file.kept" "$file"
  passed=$((passed + 1))
done

# orvane.conf: the shipped file password cannot open this account file; the program says so and ends.
mv "$folder/orvane.conf" "$folder/orvane.conf.kept"
ln -s /dev/zero "$folder/orvane.conf"
cd "$folder"
QT_QPA_PLATFORM=xcb ./Orvane &
pid=$!
# The message box: a window of the program's name (no window manager here maps it as xdotool
# expects, so it is looked for without --onlyvisible) while no login window opens.
message=""
for _ in $(seq 1 100); do
  message=$(xdotool search --name '^Orvane$' 2>/dev/null || true)
  [ -n "$message" ] && break
  sleep 0.1
done
[ -n "$message" ] || { echo "no message with orvane.conf linked to /dev/zero" >&2; exit 1; }
if xdotool search --onlyvisible --name '^Orvane 登录$' >/dev/null 2>&1; then
  echo "the login window opened with orvane.conf linked to /dev/zero" >&2
  exit 1
fi
if [ -n "${ORVANE_E2E_SHOT:-}" ]; then import -window root "$ORVANE_E2E_SHOT"; fi
# Its answer ends the program.
for _ in $(seq 1 50); do
  for window in $message; do xdotool windowfocus "$window" 2>/dev/null || true; done
  xdotool key Return
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
code=0
wait "$pid" || code=$?
pid=""
[ "$code" -eq 0 ] || { echo "the program ended with code $code" >&2; exit 1; }
expect_link_kept "$folder/orvane.conf"
passed=$((passed + 1))
echo "$passed passed, 0 failed"
