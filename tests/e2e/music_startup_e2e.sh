#!/usr/bin/env bash
# The online-music window in a program of its own, under Openbox: with the start-up setting "启动"
# at "0", logging in starts the music program of the release, which shows the player page from a
# server on this machine; a sponsor link clicked in it reaches the main program's browser; closing
# the window ends its program, while the main program never maps the web engine. A missing music
# program, or one of another build, is told in a message box; ending the main program ends the
# music program.
# Arguments: the Orvane executable, the store layout tool; ORVANE_OTHER_BUILD_MUSIC names a music
# program of another build. Runs inside xvfb-run.
set -euo pipefail
program="$1"
make_stores="$2"
source "$(dirname "$0")/common.sh"

prepare_program_folder
use_stand_in_browser
cp -r "$(dirname "$program")/modules" "$folder/"
music_program="$(echo "$folder"/modules/*/orvane-music)"
[ -x "$music_program" ] || { echo "no music program in the release folder" >&2; exit 1; }

webengine='libQt6WebEngine'
# grep reads all that ldd writes, so that ldd never meets a closed pipe.
links_engine() { ldd "$1" | grep "$webengine" >/dev/null; }
if links_engine "$folder/Orvane"; then echo "the main program links the web engine" >&2; exit 1; fi
links_engine "$music_program" || { echo "ldd finds no web engine in the music program" >&2; exit 1; }

page="$(mktemp -d)"
printf '<html><body><h1>player</h1></body></html>' >"$page/player.html"
port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$page" "$port" >"$page/requests.log" 2>&1 &
server=$!
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; kill "$server" "$manager" 2>/dev/null; rm -rf "$folder" "$page"' EXIT
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
poll 100 wm_running || { echo "openbox did not start" >&2; exit 1; }

"$orvane_ini" set "$folder/orvane.conf" Music PlayerPage "http://127.0.0.1:$port/player.html"
"$orvane_ini" set "$folder/Program.dll" Config 启动 0

music_child() { pgrep -P "$pid" -x orvane-music; }
one_music_child() { [ "$(music_child | wc -l)" = 1 ]; }
maps_engine() { grep -q "$webengine" "/proc/$1/maps"; }

start_and_log_in
wait_for_window '^在线音乐$'
poll 100 one_music_child || { echo "no music program started" >&2; exit 1; }
music_pid="$(music_child)"
# The window's browser asks the server for the page it was handed.
wait_for_line "$page/requests.log" 'GET /player.html' 300
maps_engine "$music_pid" || { echo "the music program maps no web engine" >&2; exit 1; }
if maps_engine "$pid"; then echo "the main program maps the web engine" >&2; exit 1; fi

# The first sponsor label, at 8,8 in the window's banner, opens its link through the main program.
music=$(xdotool search --onlyvisible --name '^在线音乐$' | head -1)
wait_for_place "$music"
locate_main_window
xdotool mousemove --sync --window "$music" 60 20 click 1
expect_opened 'http://union.uusee.com/pop/down_new.php?u=orvane&c=10586&d=0'
shot music-window

# Pressed again while it runs, the button brings the one window to the front.
focus_window "$main"
click_main_menu_button 在线音乐按钮
poll 100 window_has_focus "$music" || { echo "the music window did not come to the front" >&2; exit 1; }
[ "$(music_child)" = "$music_pid" ] || { echo "a second music program started" >&2; exit 1; }

# Closed by the window manager, the window ends its program.
focus_window "$music"
xdotool key alt+F4
wait_for_no_window '^在线音乐$'
wait_for_exit "$music_pid" 300
if maps_engine "$pid"; then echo "the main program maps the web engine" >&2; exit 1; fi

# A message box (titled as the main window) tells why the window cannot open; Return closes it.
two_main_titles() { [ "$(xdotool search --onlyvisible --name '^Orvane$' 2>/dev/null | wc -l)" = 2 ]; }
one_main_title() { [ "$(xdotool search --onlyvisible --name '^Orvane$' 2>/dev/null | wc -l)" = 1 ]; }
expect_refusal() {
  locate_main_window
  click_main_menu_button 在线音乐按钮
  poll 100 two_main_titles || { echo "$1: no message" >&2; exit 1; }
  shot "music-refused-$1"
  local box
  box="$(xdotool search --onlyvisible --name '^Orvane$' | grep -vx "$main" | head -1)"
  focus_window "$box"
  xdotool key Return
  poll 100 one_main_title || { echo "$1: the message stayed" >&2; exit 1; }
  if music_child >/dev/null; then echo "$1: a music program runs" >&2; exit 1; fi
}
mv "$music_program" "$folder/orvane-music.kept"
expect_refusal missing
cp "${ORVANE_OTHER_BUILD_MUSIC:?names a music program of another build}" "$music_program"
expect_refusal other-build

# Opened again from the menu, it runs until the main program ends, even by a kill.
mv -f "$folder/orvane-music.kept" "$music_program"
locate_main_window
click_main_menu_button 在线音乐按钮
wait_for_window '^在线音乐$'
poll 100 one_music_child || { echo "no music program started again" >&2; exit 1; }
music_pid="$(music_child)"
kill "$pid"
wait_for_exit "$pid"
pid=""
wait_for_exit "$music_pid" 300
