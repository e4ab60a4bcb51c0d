#!/usr/bin/env bash
# The phone book on a small scaled screen, under Openbox: at a scale factor of 1.25 a screen of
# 800 x 600 pixels is 640 x 480 to the program, lower than the records window (538). The window
# opens within the screen with its close button in sight and the keyboard, Escape closes it, and
# the pointer brings its top rows into view as it does the main window's; its close button closes
# it too.
# With ORVANE_SHOTS set to a folder, screenshots of the steps are written there.
# Arguments: the Orvane executable, the store layout tool. Runs inside xvfb-run (800 x 600).
set -euo pipefail
program="$1"
make_stores="$2"
source "$(dirname "$0")/common.sh"

prepare_program_folder
start_openbox
percent=125
export QT_SCALE_FACTOR=1.25
start_and_log_in
main=$(xdotool search --onlyvisible --name '^Orvane$' | head -1)
read -r screen_width screen_height < <(xdotool getdisplaygeometry)

# Opens the phone book from the main menu, which is lower than the screen too; sets records to
# the window and X and Y to its place once it has settled.
open_records() {
  X=0 Y=0 main_menu_button 我的名片按钮
  point_in "$main" $percent "$BUTTON_X" "$BUTTON_Y"
  xdotool click 1
  wait_for_window '^电话号簿$'
  records=$(xdotool search --onlyvisible --name '^电话号簿$' | head -1)
  wait_for_place "$records"
}

# The close button, 34 x 22 at (194,504) of the window, lies wholly on the screen.
close_button_on_screen() {
  wait_for_place "$records"
  local top=$((Y + 504 * percent / 100)) bottom=$((Y + 526 * percent / 100))
  local left=$((X + 194 * percent / 100)) right=$((X + 228 * percent / 100))
  [ "$top" -ge 0 ] && [ "$bottom" -le "$screen_height" ] && [ "$left" -ge 0 ] && [ "$right" -le "$screen_width" ]
}

open_records
shot records-scaled
close_button_on_screen || { echo "the close button is off the screen (window at $X,$Y)" >&2; exit 1; }
# The new window has the keyboard.
poll 100 window_has_focus "$records" || { echo "the records window did not get the keyboard" >&2; exit 1; }
xdotool key Escape
wait_for_no_window '^电话号簿$'

open_records
# The title row under the pointer, then the close button's.
point_in "$records" $percent 60 10
[ "$Y" -ge -2 ] || { echo "the title row stays above the screen (window at $Y)" >&2; exit 1; }
shot records-scaled-top
point_in "$records" $percent 211 515
close_button_on_screen || { echo "the close button went off the screen (window at $X,$Y)" >&2; exit 1; }
xdotool click 1
wait_for_no_window '^电话号簿$'
kill -0 "$pid"
echo "3 passed, 0 failed"
