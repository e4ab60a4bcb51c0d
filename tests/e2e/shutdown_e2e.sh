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
for _ in $(seq 1 50); do [ -s "$folder/bus-address" ] && break; sleep 0.1; done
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
sleep 1

shot() {
  if [ -n "${ORVANE_SHOTS:-}" ]; then
    mkdir -p "$ORVANE_SHOTS"
    xwd -root -silent | convert xwd:- "png:$ORVANE_SHOTS/$1.png"
  fi
}

visible() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }

start_and_log_in
main=$(xdotool search --onlyvisible --name '^Orvane$' | head -1)
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$main")"
# 电脑关机按钮 lies at (296,392) in the main menu; the power panel at (16,36) in the window.
xdotool mousemove $((X + 13 + 296 + 24)) $((Y + 24 + 392 + 24)) click 1
sleep 0.4
shot power-panel
xdotool mousemove $((X + 16 + 60 + 115)) $((Y + 36 + 192 + 20)) click 1
wait_for_window '^Orvane-定时关机$'
sleep 0.4
eval "$(xdotool getwindowgeometry --shell "$(xdotool search --onlyvisible --name '^Orvane-定时关机$' | head -1)")"
SX=$X
SY=$Y

# A time in the current minute fires at the next second 1 of this hour; the last minute of an
# hour would have none left.
while [ "$(date +%M)" = 59 ]; do sleep 1; done
when="$(date +%H:%M)"
xdotool mousemove $((SX + 240 + 57 + 28)) $((SY + 23 + 137 + 10)) click 1
xdotool type --delay 30 "$when"
sleep 0.2
shot shutdown-window
xdotool mousemove $((SX + 240 + 176 + 32)) $((SY + 23 + 181 + 9)) click 1
sleep 0.5
xdotool key Return
sleep 0.3

# Into the tray and back.
xdotool mousemove $((SX + 240 + 176 + 32)) $((SY + 23 + 218 + 9)) click 1
sleep 0.8
if visible '^Orvane-定时关机$'; then
  echo "the window did not hide into the tray" >&2
  exit 1
fi
shot tray
# trayer's panel window holds the icon.
tray=$(xdotool search --class trayer | while read -r w; do
  [ "$(xdotool getwindowname "$w")" = panel ] && echo "$w"
done | head -1)
eval "$(xdotool getwindowgeometry --shell "$tray")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
for _ in $(seq 1 30); do visible '^Orvane-定时关机$' && break; sleep 0.1; done
if ! visible '^Orvane-定时关机$'; then
  echo "a click on the tray icon did not bring the window back" >&2
  exit 1
fi

# The shutdown request arrives on the private bus within the minute.
for _ in $(seq 1 70); do grep -q "PowerOff False" "$folder/logind.log" && break; sleep 1; done
if ! grep -q "PowerOff False" "$folder/logind.log"; then
  echo "no shutdown request arrived" >&2
  exit 1
fi
kill -0 "$pid"
echo "3 passed, 0 failed"
