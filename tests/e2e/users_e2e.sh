#!/usr/bin/env bash
# The desktop shortcut and a password change in the real program, with a home of its own:
# the first start makes the missing desktop folder, puts one valid entry on it and says so once, a later start changes
# nothing, a password changed through the main menu's button is the one the next login takes, and the
# window of a re-login belongs to the always-on-top main window.
# Arguments: the Orvane executable, the store layout tool. Runs inside xvfb-run.
set -euo pipefail
program="$1"
make_stores="$2"
source "$(dirname "$0")/common.sh"

prepare_program_folder
# The user's desktop folder is named but missing: the first start makes it.
rm "$XDG_CONFIG_HOME/user-dirs.dirs"
entry="$HOME/Desktop/Orvane.desktop"

start_openbox

# The first start: log in, and the message of the new shortcut comes over the main window.
start_and_type_password
wait_for_message
main=$(xdotool search --onlyvisible --name '^Orvane$' | head -1)
poll 100 stacked_above "$message" "$main" || {
  echo "the message $message lies under the main window $main: $(xprop -root _NET_CLIENT_LIST_STACKING)" >&2
  exit 1
}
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
change=$(xdotool search --onlyvisible --name '^修改密码$' | head -1)
focus_window "$change"

# A wrong old password: the warning stays above its window, even when that window is clicked,
# and Enter answers it.
xdotool type --delay 20 "wrong"
xdotool key Return
wait_for_window '^警告$'
warning=$(xdotool search --onlyvisible --name '^警告$' | head -1)
poll 100 stacked_above "$warning" "$change" || { echo "the warning lies under its window" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$change")"
xdotool mousemove --sync $((X + 20)) $((Y + 120)) click 1
poll 100 stacked_above "$warning" "$change" || { echo "a click on its window hid the warning" >&2; exit 1; }
shot user-warning
focus_window "$warning"
xdotool key Return
wait_for_no_window '^警告$'

# The old password typed again replaces the wrong one, which the window selected.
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

# The second start, with the new password and the main window always on top: no message, the
# entry as it was.
"$orvane_ini" set "$folder/Program.dll" Config 总在最前 0
e2e_password="$new_password"
start_and_log_in
# A message would come within a second of the main window.
if poll 10 find_message >/dev/null; then
  echo "a second start showed a message" >&2
  exit 1
fi
cmp "$entry" "$folder/entry-after-first-start"
kill -0 "$pid"

# 重新登录 on the settings panel's 用户 page: the login window belongs to the always-on-top main
# window, lies above it within the screen, and Escape closes it. The page's tab and button lie at
# these places in the main window.
locate_main_window
click_main_menu_button 程序设置按钮
xdotool mousemove --sync $((X + 140)) $((Y + 90)) click 1
xdotool mousemove --sync $((X + 186)) $((Y + 160)) click 1
wait_for_window '^Orvane 登录$'
relogin=$(xdotool search --onlyvisible --name '^Orvane 登录$' | head -1)
[ "$(($(xprop -id "$relogin" WM_TRANSIENT_FOR | grep -oE '0x[0-9a-f]+')))" = "$((main))" ] || {
  echo "the login window is not transient for the main window: $(xprop -id "$relogin" WM_TRANSIENT_FOR)" >&2
  exit 1
}
poll 100 stacked_above "$relogin" "$main" || {
  echo "the login window lies under the main window: $(xprop -root _NET_CLIENT_LIST_STACKING)" >&2
  exit 1
}
eval "$(xdotool getwindowgeometry --shell "$relogin")"
screen_width=$(xdpyinfo | grep -oE 'dimensions: +[0-9]+' | grep -oE '[0-9]+$')
[ "$X" -ge 0 ] && [ $((X + WIDTH)) -le "$screen_width" ] || { echo "the login window passes the screen's edge" >&2; exit 1; }
shot relogin-over-main
focus_window "$relogin"
xdotool key Escape
wait_for_no_window '^Orvane 登录$'
kill -0 "$pid"
echo "5 passed, 0 failed"
