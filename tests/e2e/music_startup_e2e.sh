#!/usr/bin/env bash
# With the start-up setting "启动" at "0", logging in opens the online-music window of the real
# program, whose player page comes from a server on this machine.
# Arguments: the Orvane executable, the store layout tool. Runs inside xvfb-run.
set -euo pipefail
program="$1"
make_stores="$2"
source "$(dirname "$0")/common.sh"

prepare_program_folder

page="$(mktemp -d)"
printf '<html><body><h1>player</h1></body></html>' >"$page/player.html"
port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$page" "$port" >/dev/null 2>&1 &
server=$!
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; kill "$server" 2>/dev/null; rm -rf "$folder" "$page"' EXIT

"$orvane_ini" set "$folder/orvane.conf" Music PlayerPage "http://127.0.0.1:$port/player.html"
"$orvane_ini" set "$folder/Program.dll" Config 启动 0

start_and_log_in
wait_for_window '^在线音乐$'
