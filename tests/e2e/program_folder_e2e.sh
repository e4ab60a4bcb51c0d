#!/usr/bin/env bash
# The real program started from another folder (a terminal in the home folder, say) works in its
# own folder all the same: its desktop entry starts the real program there, and the folder it was
# started from stays empty. The program folder's name ends in a blank, which the entry and the
# settings keep. A copy in a folder whose name is no UTF-8 (GBK, from an archive made on Windows)
# refuses to start, naming the folder, and writes nothing anywhere.
# Arguments: the Orvane executable, the store layout tool. Runs inside xvfb-run.
set -euo pipefail
program="$1"
make_stores="$2"
source "$(dirname "$0")/common.sh"

prepare_program_folder
base="$folder"
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$base"' EXIT
folder="$base/程序 "
mkdir "$folder"
for item in "$base"/*; do
  [ "$item" = "$base/home" ] || [ "$item" = "$folder" ] || mv "$item" "$folder/"
done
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
# The blank at the end of the folder's name is escaped, so no reader takes it off.
grep -qxF "Path=${folder% }\\s" "$entry" || { echo "the entry starts elsewhere:" >&2; cat "$entry" >&2; exit 1; }
[ -f "$folder/KSJ.dll" ] || { echo "the shortcut settings are not in the program folder" >&2; exit 1; }
[ "$("$orvane_ini" get "$folder/KSJ.dll" Config RecordDir)" = "$folder" ] ||
  { echo "the program folder does not read back whole:" >&2; cat "$folder/KSJ.dll" >&2; exit 1; }
left="$(ls -A "$start_in")"
[ -z "$left" ] || { echo "files written where the program was started: $left" >&2; exit 1; }
kill "$pid"
wait_for_exit "$pid"
pid=""

gbk="$base/$(printf '\xb3\xcc\xd0\xf2')"
mkdir "$gbk"
cp "$folder/Orvane" "$gbk/"
[ -d "$folder/modules" ] && cp -r "$folder/modules" "$gbk/"
before="$(ls -A "$gbk")"
root_data_before="$(ls -A /data 2>/dev/null || true)"
cd "$base"
QT_QPA_PLATFORM=xcb "$gbk/Orvane" &
pid=$!
wait_for_window '^错误$'
[ "$(ls -A "$gbk")" = "$before" ] || { echo "files written into the refused folder" >&2; exit 1; }
[ "$(ls -A /data 2>/dev/null || true)" = "$root_data_before" ] || { echo "files written into /data" >&2; exit 1; }
shot gbk-folder-refused
focus_window "$(xdotool search --onlyvisible --name '^错误$' | head -1)"
xdotool key Return
wait_for_exit "$pid"
pid=""
[ "$(ls -A "$gbk")" = "$before" ] || { echo "files written into the refused folder" >&2; exit 1; }
echo "2 passed, 0 failed"
