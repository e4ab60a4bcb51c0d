#!/usr/bin/env bash
# The main window on a screen lower than it, under Openbox: at a scale factor of 2 a screen of
# 1600 x 1000 pixels is 800 x 500 to the program, and the window is 538 high. Its bottom row, with
# the main-menu button, starts on screen, and the rows under the pointer come into view as the
# pointer moves over the window: the user opens 快捷程序 and comes back to the main menu by mouse.
# Arguments: the Orvane executable, the store layout tool. Runs inside xvfb-run (1600 x 1000).
set -euo pipefail
program="$1"
make_stores="$2"
source "$(dirname "$0")/common.sh"

prepare_program_folder
start_openbox
scale=2
export QT_SCALE_FACTOR=$scale
start_and_log_in
main=$(xdotool search --onlyvisible --name '^Orvane$' | head -1)
screen_height=$(xdotool getdisplaygeometry | cut -d' ' -f2)

wait_for_place "$main"
[ $((Y + HEIGHT)) -le "$screen_height" ] || { echo "the bottom row lies below the screen (top $Y)" >&2; exit 1; }

# Points the mouse at a point of the main window given in its own pixels.
point_at() { point_in "$main" $((scale * 100)) "$@"; }

# A checksum of the main menu's rows of buttons, which show no clock, once it reads the same twice;
# taken with the pointer off the window, so that the window stays where it is and no button is lit.
# (Part of the window lies off the screen, where its pixels cannot be read.)
menu_picture() {
  local before="" now
  xdotool mousemove --sync 10 10
  wait_for_place "$main"
  for _ in $(seq 1 100); do
    now="$(picture_of "$main" $((26 * scale)) $((150 * scale)) $((336 * scale)) $((250 * scale)))"
    [ -n "$now" ] && [ "$now" = "$before" ] && { echo "$now"; return 0; }
    before="$now"
    sleep 0.1
  done
  return 1
}

main_menu="$(menu_picture)" || { echo "the main menu's rows cannot be read" >&2; exit 1; }
menu_shown() { [ "$(menu_picture)" = "$main_menu" ]; }
menu_gone() { ! menu_shown; }

# 快捷程序, by its place in the program's table of main-menu buttons.
X=0 Y=0 main_menu_button 我的程序按钮
programs_x=$BUTTON_X
programs_y=$BUTTON_Y
wait_for_place "$main"
point_at "$programs_x" "$programs_y"
xdotool click 1
poll 50 menu_gone || { echo "快捷程序 did not open" >&2; exit 1; }
shot scaled-programs

# The main-menu button, 48 x 22 at (172,503) of the window: its middle.
wait_for_place "$main"
point_at 196 514
shot scaled-bottom-row
xdotool click 1
poll 50 menu_shown || { echo "the main menu did not come back" >&2; exit 1; }
shot scaled-main-menu
kill -0 "$pid"
echo "3 passed, 0 failed"
