#!/usr/bin/env bash
# The real updater in a temporary program folder, against a loopback HTTP server that serves a
# signed new release of stand-ins (a main program and its modules): next, download, run. The old
# stand-in "Orvane" is replaced, the new modules take the new version's folder and the old one goes,
# the new program runs (it writes a marker file) and the updater ends with 0. A second round with a
# wrongly signed program leaves the installed one in place, and the run button starts it again.
# Arguments: the "Upgrade orv" executable, the sign-release script. Runs inside xvfb-run.
set -euo pipefail
updater="$1"
sign_release="$2"
source "$(dirname "$0")/common.sh"

work="$(mktemp -d)"
server_pid=""
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$work"' EXIT
folder="$work/Orvane"
site="$work/site"
publish="$site/Tollis/Update/orv"
mkdir -p "$folder" "$publish" "$work/build"
export ORVANE_RELEASE_KEY="$work/release-key.pem"
"$sign_release" --new-key >/dev/null

# The installed (old) release and the one on the server, both signed.
modules="orvane_mail.so orvane_sound.so orvane-music"
mkdir -p "$folder/modules/6.03.33" "$work/build/modules/6.03.34"
for module in $modules; do
  echo "old $module" >"$folder/modules/6.03.33/$module"
  # Each new module carries the build mark of its release among its bytes.
  printf 'new %s\n\177orvane-build-mark=6.03.34+e2e\0' "$module" >"$work/build/modules/6.03.34/$module"
done
printf '#!/bin/sh\necho old > "$PWD/ran-old"\n' >"$folder/Orvane"
chmod +x "$folder/Orvane"
"$sign_release" --version 6.03.33 "$folder/Orvane" >/dev/null
printf '#!/bin/sh\necho new > "$PWD/ran-new"\n' >"$work/build/Orvane"
"$sign_release" --version 6.03.34 --publish "$publish" "$work/build/Orvane" >/dev/null
cp "$updater" "$folder/Upgrade orv"

port="$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
/usr/bin/python3 -u -m http.server --bind 127.0.0.1 --directory "$site" "$port" >>"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 1 50); do
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
  sleep 0.1
done
public_key="$("$sign_release" --public-key)"
"$orvane_ini" set "$folder/orvane.conf" Update ServerAddress "http://127.0.0.1:$port" PublicKey "${public_key#PublicKey=}"

# The next, download and run buttons all stand at (80, 256), 90 x 31.
press_button() {
  local window
  window=$(xdotool search --onlyvisible --name '^Orvane在线升级$' | head -1)
  xdotool mousemove --window "$window" 125 271 click 1
}

# The window's button pressed, and the window drawn anew.
press_button_and_wait() {
  local window
  window=$(xdotool search --onlyvisible --name '^Orvane在线升级$' | head -1)
  until_changed "$window" press_button
}

# The run button pressed once it is there: true once the updater ended.
press_run() {
  press_button
  poll 5 process_ended "$pid"
}

# Started from another folder: the updater still works in its own.
run_updater() {
  cd "$work"
  QT_QPA_PLATFORM=xcb "$folder/Upgrade orv" &
  pid=$!
  wait_for_window '^Orvane在线升级$'
  wait_for_place "$(xdotool search --onlyvisible --name '^Orvane在线升级$' | head -1)"
  press_button_and_wait  # next
  press_button  # download
}

run_updater
for _ in $(seq 1 100); do
  cmp -s "$folder/Orvane" "$work/build/Orvane" && break
  sleep 0.1
done
cmp "$folder/Orvane" "$work/build/Orvane"
[ -x "$folder/Orvane" ] || { echo "the new program is not executable" >&2; exit 1; }
for module in $modules; do
  cmp "$folder/modules/6.03.34/$module" "$work/build/modules/6.03.34/$module"
done
[ ! -e "$folder/modules/6.03.33" ] || { echo "the old release's modules stayed" >&2; exit 1; }
# The status timer turns the window to done within a second.
poll 30 press_run || { echo "the run button did not end the updater" >&2; exit 1; }
code=0
wait "$pid" || code=$?
pid=""
[ "$code" -eq 0 ] || { echo "the updater ended with code $code" >&2; exit 1; }
for _ in $(seq 1 50); do
  [ -f "$folder/ran-new" ] && break
  sleep 0.1
done
[ -f "$folder/ran-new" ] || { echo "the new program did not run" >&2; exit 1; }
[ ! -f "$folder/ran-old" ] || { echo "the old program ran" >&2; exit 1; }

# A program whose signature does not match is downloaded but never installed.
cp "$publish/Orvane.exe" "$work/installed"
printf '#!/bin/sh\necho evil > "$PWD/ran-evil"\n' >"$publish/Orvane.exe"
: >"$work/server.log"
run_updater
wait_for_line "$work/server.log" "GET [^ ]*Orvane\.exe HTTP"
# The download is over once its temporary file is gone.
no_temporary() { ! ls -A "$folder" | grep -qE '\.tmp-[0-9a-f]{8}$'; }
poll 100 no_temporary || { echo "the download did not end" >&2; exit 1; }
window=$(xdotool search --onlyvisible --name '^Orvane在线升级$' | head -1)
wait_for_still "$window"
cmp "$folder/Orvane" "$work/installed"
[ ! -f "$folder/ran-evil" ] || { echo "an unsigned program ran" >&2; exit 1; }
# The run button starts the program in place, so the user is not left without it.
rm -f "$folder/ran-new"
poll 30 press_run || { echo "the run button did not end the updater" >&2; exit 1; }
code=0
wait "$pid" || code=$?
pid=""
[ "$code" -eq 0 ] || { echo "the updater ended with code $code" >&2; exit 1; }
wait_for_line "$folder/ran-new" "" 50 || { echo "the installed program did not run again" >&2; exit 1; }
[ ! -f "$folder/ran-evil" ] || { echo "an unsigned program ran" >&2; exit 1; }
ls -A "$folder" | grep -qE '\.tmp-[0-9a-f]{8}$' && { echo "a temporary file was left behind" >&2; exit 1; }
echo "2 passed, 0 failed"
