#!/usr/bin/env bash
# A later login hands the program to the new user's rights: the administrator opens 程序设置 and the
# phone book's records window, logs in again as 用户 with every section locked, and the records
# window is gone, the settings panel closed, and neither the mouse nor Tab, Space and Enter open
# the locked phone book or the locked settings panel, nor does the locked launcher's hotkey start
# its entry.
# Arguments: the Orvane executable, the store layout tool. Runs inside xvfb-run (1280 wide).
set -euo pipefail
program="$1"
make_stores="$2"
source "$(dirname "$0")/common.sh"

prepare_program_folder
use_stand_in_browser
start_openbox
for key in 快捷程序 快速查询 程序设置 其它应用 我的网页 电话号簿; do
  "$orvane_ini" set "$folder/Program.dll" Lock "$key" 1
done

# One launcher entry with Alt+T (stored as the letter's code).
add_marker_entry "$(printf '%d' "'T")"
# Presses Alt+T on the desktop a few times; true once the entry's program has started.
hotkey_starts() {
  rm -f "$folder/started"
  xdotool mousemove 5 5
  for _ in 1 2 3 4; do
    xdotool key alt+t
    poll 5 test -e "$folder/started" && return 0
  done
  return 1
}

start_and_log_in
# For the administrator the launcher's hotkey starts its entry.
hotkey_starts || { echo "Alt+T did not start the entry for the administrator" >&2; exit 1; }
locate_main_window
click_main_menu_button 我的名片按钮
wait_for_window '^电话号簿$'
records=$(xdotool search --onlyvisible --name '^电话号簿$' | head -1)

# 程序设置, its 用户 tab and the 重新登录 button on it, in the main window's own pixels.
locate_main_window
click_main_menu_button 程序设置按钮
wait_for_still "$main"
click_and_wait "$main" $((X + 140)) $((Y + 89))
shot users-page
xdotool mousemove --sync $((X + 187)) $((Y + 161)) click 1
wait_for_window '^Orvane 登录$'
focus_window "$(xdotool search --onlyvisible --name '^Orvane 登录$' | head -1)"
# From the password box back to the user list, the second user, and the password.
xdotool key shift+Tab Down Tab
xdotool type --delay 20 "$e2e_user_password"
xdotool key Return
wait_for_no_window '^Orvane 登录$'
wait_for_no_window '^电话号簿$'
shot after-relogin

# The main menu's rows of buttons, which show no clock.
buttons() { picture_of "$main" 13 90 363 400; }
buttons_changed() { [ "$(buttons)" != "$1" ]; }

# A click on the locked button changes nothing and opens no records window; the pointer leaves
# the window before each look, so that no hover tip shows.
locate_main_window
xdotool mousemove --sync 10 10
wait_for_still "$main"
before="$(buttons)"
main_menu_button 我的名片按钮
xdotool mousemove --sync "$BUTTON_X" "$BUTTON_Y" click 1 mousemove --sync 10 10
wait_for_still "$main"
[ "$(buttons)" = "$before" ] || { echo "the locked phone book's button changed the main menu" >&2; exit 1; }
window_hidden '^电话号簿$' || { echo "the locked phone book's button opened its window" >&2; exit 1; }

# The settings panel, where the user information is backed up and restored, is closed and locked.
main_menu_button 程序设置按钮
xdotool mousemove --sync "$BUTTON_X" "$BUTTON_Y" click 1 mousemove --sync 10 10
wait_for_still "$main"
[ "$(buttons)" = "$before" ] || { echo "the locked settings button opened the settings panel" >&2; exit 1; }

# The keyboard: the focus put on 在线音乐 by a press released off it, then Tab, which went on to
# the phone book's button before, Space and Enter: the next button the user may use, 网上购物,
# opens its list instead.
main_menu_button 在线音乐按钮
xdotool mousemove --sync "$BUTTON_X" "$BUTTON_Y" mousedown 1
xdotool mousemove --sync $((X + 200)) $((Y + 12)) mouseup 1
wait_for_still "$main"
before="$(buttons)"
xdotool key Tab space Return
poll 100 buttons_changed "$before" || { echo "Tab and Space opened nothing" >&2; exit 1; }
shot after-keys
window_hidden '^电话号簿$' || { echo "the keyboard opened the locked phone book" >&2; exit 1; }

# The launcher is locked for 用户: its hotkey starts nothing.
if hotkey_starts; then
  echo "Alt+T started the administrator's entry for a user the launcher is locked for" >&2
  exit 1
fi
