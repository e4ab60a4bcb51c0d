#!/usr/bin/env bash
# Edge docking beside a panel that reserves the right edge of the screen (a tray with a strut, as
# desktop panels have): the window docks at the panel, inside the work area, where the window
# manager leaves it; touching its strip brings it back whole and above a window that covered it.
# Arguments: the Orvane executable, the store layout tool. Runs inside xvfb-run (800 x 600).
set -euo pipefail
program="$1"
make_stores="$2"
source "$(dirname "$0")/common.sh"

prepare_program_folder
start_openbox
panel_width=24
trayer --edge right --align top --SetPartialStrut true --SetDockType true --widthtype pixel \
  --width "$panel_width" --heighttype pixel --height "$panel_width" >/dev/null 2>&1 &
tray=$!
cover=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$cover" ] && kill "$cover" 2>/dev/null
      kill "$tray" "$manager" 2>/dev/null; rm -rf "$folder"' EXIT

screen_width=$(xdotool getdisplaygeometry | cut -d' ' -f1)
work_width=$((screen_width - panel_width))
work_area_reserved() { xprop -root _NET_WORKAREA | grep -q "= 0, 0, $work_width,"; }
poll 100 work_area_reserved || { echo "the panel reserved no strip: $(xprop -root _NET_WORKAREA)" >&2; exit 1; }

"$orvane_ini" set "$folder/Program.dll" Config 隐藏启动窗口 0
start_and_log_in
main=$(xdotool search --onlyvisible --name '^Orvane$' | head -1)

xdotool mousemove 10 10
expect_main_at $((work_width - 2)) 2 "docked at the panel"
# Another program's window over where the main window comes back.
xmessage -geometry 300x400+350+40 "cover" &
cover=$!
wait_for_window '^xmessage$'
cover_window=$(xdotool search --onlyvisible --name '^xmessage$' | head -1)
poll 100 stacked_above "$cover_window" "$main" || { echo "the cover is not above the main window" >&2; exit 1; }

xdotool mousemove $((work_width - 1)) 300
expect_main_at $((work_width - 389)) 389 "back from the strip"
poll 100 stacked_above "$main" "$cover_window" || { echo "the main window came back under the cover" >&2; exit 1; }
xdotool mousemove 10 10
expect_main_at $((work_width - 2)) 2 "docked again"
