#!/usr/bin/env bash
# Starts the real program under its own X server with a notification area (trayer) and a private
# system bus that carries a stand-in logind, so no request can reach the machine's own. Opens the
# power panel, schedules a shutdown for the current minute, hides the window into the tray, brings
# it back by a click on the icon and waits for the shutdown request on the private bus.
# With ORVANE_SHOTS set to a folder, screenshots are written there.
# Arguments: the Orvane executable, the store layout tool. Runs inside xvfb-run (1280 wide).
set -euo pipefail
program="$1"
make_stores="$2"
source "$(dirname "$0")/common.sh"

prepare_program_folder
helpers=()
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; for h in "${helpers[@]}"; do kill "$h" 2>/dev/null; done; rm -rf "$folder"' EXIT

dbus-daemon --session --nofork --print-address=3 3>"$folder/bus-address" &
helpers+=($!)
bus_started() { [ -s "$folder/bus-address" ]; }
poll 50 bus_started || true
export DBUS_SYSTEM_BUS_ADDRESS="$(head -1 "$folder/bus-address")"
# Without the private bus the program would speak to the machine's own.
if [ -z "$DBUS_SYSTEM_BUS_ADDRESS" ]; then
  echo "the private bus did not start" >&2
  exit 1
fi
/usr/bin/python3 -m dbusmock --template logind -l "$folder/logind.log" &
helpers+=($!)
trayer --edge bottom --align right --widthtype request --height 32 --transparent false &
helpers+=($!)

# The stand-in logind answers on the private bus.
logind_ready() {
  dbus-send --bus="$DBUS_SYSTEM_BUS_ADDRESS" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.login1 2>/dev/null | grep -q 'boolean true'
}
# A notification area has taken the screen's tray selection: the program asks for it when it hides
# a window into the tray.
tray_ready() {
  /usr/bin/python3 -c 'import ctypes
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XGetSelectionOwner.restype = ctypes.c_ulong
x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
d = x.XOpenDisplay(None)
raise SystemExit(0 if d and x.XGetSelectionOwner(d, x.XInternAtom(d, b"_NET_SYSTEM_TRAY_S0", 0)) else 1)' 2>/dev/null
}
poll 100 logind_ready || { echo "the stand-in logind did not start" >&2; exit 1; }
poll 100 tray_ready || { echo "the notification area did not start" >&2; exit 1; }

start_and_log_in
locate_main_window
# The power panel opens inside the main window at (16,36); its 定时关机 entry opens the window.
click_main_menu_button 电脑关机按钮
shot power-panel
xdotool mousemove --sync $((X + 16 + 60 + 115)) $((Y + 36 + 192 + 20)) click 1
wait_for_window '^Orvane-定时关机$'
shutdown_window=$(xdotool search --onlyvisible --name '^Orvane-定时关机$' | head -1)
wait_for_place "$shutdown_window"
# The window's units lie in its task box at (240,23).
task_x=$((X + 240))
task_y=$((Y + 23))

# A time in the current minute fires at the next second 1 of this hour; the last minute of an
# hour would have none left.
not_the_last_minute() { [ "$(date +%M)" != 59 ]; }
poll 650 not_the_last_minute
when="$(date +%H:%M)"
# 关机时间 at (57,137), 确定 at (176,181), 隐藏 at (176,218).
xdotool mousemove --sync $((task_x + 57 + 28)) $((task_y + 137 + 10)) click 1
xdotool type --delay 30 "$when"
shot shutdown-window
xdotool mousemove --sync $((task_x + 176 + 32)) $((task_y + 181 + 9)) click 1
# The program says the time was taken; Enter closes its message.
wait_for_window '^恭喜恭喜$'
focus_window "$(xdotool search --onlyvisible --name '^恭喜恭喜$' | head -1)"
xdotool key Return
wait_for_no_window '^恭喜恭喜$'

# Into the tray and back.
xdotool mousemove --sync $((task_x + 176 + 32)) $((task_y + 218 + 9)) click 1
wait_for_no_window '^Orvane-定时关机$' || { echo "the window did not hide into the tray" >&2; exit 1; }
# trayer's panel window holds the icon, and grows to take it in.
tray_panel() {
  xdotool search --class trayer | while read -r w; do
    [ "$(xdotool getwindowname "$w")" = panel ] && echo "$w"
  done | head -1
}
# Empty, the panel is 2 pixels wide.
icon_in_tray() {
  local panel
  panel="$(tray_panel)" && [ -n "$panel" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$panel")"
  [ "$WIDTH" -ge 16 ]
}
poll 100 icon_in_tray || { echo "no icon in the tray" >&2; exit 1; }
shot tray
tray="$(tray_panel)"
wait_for_place "$tray"
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
wait_for_window '^Orvane-定时关机$' || { echo "a click on the tray icon did not bring the window back" >&2; exit 1; }

# The shutdown request arrives on the private bus within the minute.
wait_for_line "$folder/logind.log" "PowerOff False" 700 || { echo "no shutdown request arrived" >&2; exit 1; }
kill -0 "$pid"
echo "3 passed, 0 failed"
