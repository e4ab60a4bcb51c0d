#!/usr/bin/env bash
# The real program started from another folder (a terminal in the home folder, say) works in its
# own folder all the same: its desktop entry starts the real program there, and the folder it was
# started from stays empty.
# Arguments: the Orvane executable, the store layout tool. Runs inside xvfb-run.
set -euo pipefail
program="$1"
make_stores="$2"
source "$(dirname "$0")/common.sh"

prepare_program_folder
rm "$XDG_CONFIG_HOME/user-dirs.dirs"
mkdir -p "$HOME/Desktop" "$folder/started-here"
start_in="$folder/started-here"
entry="$HOME/Desktop/Orvane.desktop"

start_and_type_password
for _ in $(seq 1 100); do
  [ -s "$entry" ] && break
  sleep 0.1
done
[ -s "$entry" ] || { echo "no desktop entry" >&2; exit 1; }
desktop-file-validate "$entry"
grep -qxF "Exec=\"$folder/Orvane\"" "$entry" || { echo "the entry starts something else:" >&2; cat "$entry" >&2; exit 1; }
grep -qxF "Path=$folder" "$entry" || { echo "the entry starts elsewhere:" >&2; cat "$entry" >&2; exit 1; }
[ -f "$folder/KSJ.dll" ] || { echo "the shortcut settings are not in the program folder" >&2; exit 1; }
left="$(ls -A "$start_in")"
[ -z "$left" ] || { echo "files written where the program was started: $left" >&2; exit 1; }
echo "1 passed, 0 failed"
