#!/usr/bin/env bash
# With the start-up setting "启动" at "0", logging in opens the online-music window of the real
# program, loaded from its plugin beside the program, with the player page from a server on this
# machine; a sponsor link clicked in it reaches the program's browser.
# Arguments: the Orvane executable, the store layout tool. Runs inside xvfb-run.
set -euo pipefail
program="$1"
make_stores="$2"
source "$(dirname "$0")/common.sh"

prepare_program_folder
use_stand_in_browser

page="$(mktemp -d)"
printf '<html><body><h1>player</h1></body></html>' >"$page/player.html"
port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$page" "$port" >"$page/requests.log" 2>&1 &
server=$!
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; kill "$server" 2>/dev/null; rm -rf "$folder" "$page"' EXIT

"$orvane_ini" set "$folder/orvane.conf" Music PlayerPage "http://127.0.0.1:$port/player.html"
"$orvane_ini" set "$folder/Program.dll" Config 启动 0

start_and_log_in
wait_for_window '^在线音乐$'
# The window's browser asks the server for the page it was handed.
wait_for_line "$page/requests.log" 'GET /player.html' 300

# The first sponsor label, at 8,8 in the window's banner, opens its link through the program.
music=$(xdotool search --onlyvisible --name '^在线音乐$' | head -1)
wait_for_place "$music"
xdotool mousemove --sync $((X + 60)) $((Y + 20)) click 1
expect_opened 'http://union.uusee.com/pop/down_new.php?u=orvane&c=10586&d=0'
