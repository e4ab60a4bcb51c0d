#!/usr/bin/env bash
# The desktop shortcut and a password change in the real program, with a home of its own:
# the first start puts one valid entry on the desktop and says so once, a later start changes
# nothing, and a password changed through the main menu's button is the one the next login takes.
# Arguments: the Orvane executable, the store layout tool. Runs inside xvfb-run.
set -euo pipefail
program="$1"
make_stores="$2"
source "$(dirname "$0")/common.sh"

prepare_program_folder
mkdir -p "$HOME/Desktop"
entry="$HOME/Desktop/Orvane.desktop"

# The message box of the new shortcut: a small window without a title.
find_message() {
  local w
  for w in $(xdotool search --onlyvisible --name '^$' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ "$WIDTH" -gt 50 ] && [ "$WIDTH" -lt 358 ]; then echo "$w"; return 0; fi
  done
  return 1
}

# The first start: log in, and the message of the new shortcut comes before the main window.
start_and_type_password
message=""
for _ in $(seq 1 100); do
  message="$(find_message)" && break
  sleep 0.1
done
[ -n "$message" ] || { echo "no message about the new shortcut" >&2; exit 1; }
xdotool windowactivate --sync "$message" 2>/dev/null || true
xdotool key Return

[ -f "$entry" ] || { echo "no desktop entry" >&2; exit 1; }
desktop-file-validate "$entry"
grep -qxF "Exec=\"$folder/Orvane\"" "$entry"
grep -qxF "Path=$folder" "$entry"
[ "$(ls -A "$HOME/Desktop" | wc -l)" -eq 1 ]
cp "$entry" "$folder/entry-after-first-start"

# 用户修改密码按钮 on the main menu: old password, new one twice, Enter.
wait_for_window '^Orvane$'
locate_main_window
click_main_menu_button 用户修改密码按钮
wait_for_window '^修改密码$'
focus_window "$(xdotool search --onlyvisible --name '^修改密码$' | head -1)"
new_password="e2e-new"
xdotool type --delay 20 "$e2e_password"
xdotool key Tab
xdotool type --delay 20 "$new_password"
xdotool key Tab
xdotool type --delay 20 "$new_password"
xdotool key Return
wait_for_no_window '^修改密码$'
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""

# The second start, with the new password: no message, the entry as it was.
e2e_password="$new_password"
start_and_log_in
# A message would come within a second of the main window.
if poll 10 find_message >/dev/null; then
  echo "a second start showed a message" >&2
  exit 1
fi
cmp "$entry" "$folder/entry-after-first-start"
kill -0 "$pid"
echo "3 passed, 0 failed"
