#!/usr/bin/env bash
# A release of this build (the program with its modules in modules/<version>) is installed and
# signed; the next release, built from the same sources as the following version, is published on a
# loopback server and installed through the real updater, which then starts the new program. The
# new program logs in, opens its music window in its own build's music program, loads its own
# build's sound module and sends feedback mail to a loopback SMTP server through its own build's
# mail module, and the old release's modules are gone; the old build's mail module put in its place
# is refused with a message. Two copies run from one folder survive an upgrade by one of them. Then
# updaters are killed at swept moments of
# an install: each time the folder holds a release whose program starts and verifies with every
# module of its own version.
# Arguments: Orvane, the next release's Orvane, "Upgrade orv", the store layout tool, the
# sign-release script, this version, the next version, the SMTP server script. Runs inside xvfb-run.
set -euo pipefail
program="$1"
next_program="$2"
updater="$3"
make_stores="$4"
sign_release="$5"
version="$6"
next_version="$7"
smtp_server="$8"
source "$(dirname "$0")/common.sh"

work="$(mktemp -d)"
pid=""
old_pid=""
server_pid=""
smtp_pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$old_pid" ] && kill "$old_pid" 2>/dev/null
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
  [ -n "$smtp_pid" ] && kill "$smtp_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export ORVANE_RELEASE_KEY="$work/release-key.pem"
"$sign_release" --new-key >/dev/null
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
# No system bus: nothing the programs do can reach the machine's power management.
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/no-system-bus"
# The home's desktop is switched off, as the user's folder settings can: no shortcut, no message.
mkdir -p "$XDG_CONFIG_HOME"
echo 'XDG_DESKTOP_DIR="$HOME/"' >"$XDG_CONFIG_HOME/user-dirs.dirs"

# A release laid out as the build lays it out: the program, and its modules in its version's
# folder.
lay_out_release() {  # <Orvane> <version> <into>
  local built_modules
  built_modules="$(dirname "$1")/modules/$2"
  mkdir -p "$3/modules/$2"
  cp "$1" "$3/Orvane"
  cp "$built_modules/orvane_mail.so" "$built_modules/orvane_sound.so" "$built_modules/orvane-music" "$3/modules/$2/"
}

site="$work/site"
publish="$site/Tollis/Update/orv"
mkdir -p "$publish" "$work/next"
lay_out_release "$next_program" "$next_version" "$work/next"
"$sign_release" --version "$next_version" --publish "$publish" "$work/next/Orvane" >/dev/null

port="$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
/usr/bin/python3 -u -m http.server --bind 127.0.0.1 --directory "$site" "$port" >>"$work/server.log" 2>&1 &
server_pid=$!
poll 50 bash -c "exec 3<>/dev/tcp/127.0.0.1/$port" 2>/dev/null
public_key="$("$sign_release" --public-key)"

# The SMTP server serves while its standard input stays open: this script holds it.
mkdir -p "$work/inbox"
mkfifo "$work/smtp.in"
/usr/bin/python3 "$smtp_server" "$work/inbox" feedback s3cret-pass <"$work/smtp.in" >"$work/smtp.port" &
smtp_pid=$!
exec 5>"$work/smtp.in"
wait_for_line "$work/smtp.port" '^[0-9]' || exit 1

# Release N in a program folder of its own, signed, with the update server and the mail account.
install_release() {  # <folder>
  folder="$1"
  lay_out_release "$program" "$version" "$folder"
  cp "$updater" "$folder/Upgrade orv"
  "$make_stores" "$folder"
  "$here/../../scripts/set-initial-password" "$folder" <<<"$e2e_password" >/dev/null
  "$here/../../scripts/set-initial-password" --user "$folder" <<<"$e2e_user_password" >/dev/null
  "$sign_release" --version "$version" "$folder/Orvane" "$folder/Upgrade orv" >/dev/null
  "$orvane_ini" set "$folder/orvane.conf" Update ServerAddress "http://127.0.0.1:$port" PublicKey "${public_key#PublicKey=}"
  "$orvane_ini" set "$folder/orvane.conf" Mail Server 127.0.0.1 Port "$(head -1 "$work/smtp.port")" Login feedback \
    Password s3cret-pass Address feedback@orvane.test Recipient inbox@orvane.test
}

# The program folder holds one whole release: a program that verifies, and every module of its
# version beside it, each verifying as that version. Prints the version.
whole_release() {  # <folder>
  local v statement
  for statement in "$1/Orvane.sig" "$1/Orvane.sig.next"; do
    [ -f "$statement" ] || continue
    v="$(sed -n 's/^version=//p' "$statement")"
    cmp -s "$1/Orvane" "$([ "$v" = "$next_version" ] && echo "$work/next/Orvane" || echo "$program")" && break
    v=""
  done
  [ -n "$v" ] || return 1
  for module in orvane_mail.so orvane_sound.so orvane-music; do
    [ -f "$1/modules/$v/$module" ] || return 1
    if [ -f "$1/modules/$v/$module.sig" ]; then
      grep -qx "version=$v" "$1/modules/$v/$module.sig" || return 1
    fi
  done
  echo "$v"
}

start_updater() {  # presses next and download
  cd "$folder"
  QT_QPA_PLATFORM=xcb "$folder/Upgrade orv" &
  pid=$!
  wait_for_window '^Orvane在线升级$'
  local window
  window=$(xdotool search --onlyvisible --name '^Orvane在线升级$' | head -1)
  wait_for_place "$window"
  until_changed "$window" xdotool mousemove --window "$window" 125 271 click 1  # next
  xdotool mousemove --window "$window" 125 271 click 1                        # download
}

# The whole upgrade: the updater's run button starts the new program.
install_release "$work/Orvane"
start_updater
press_run() {
  local window
  window=$(xdotool search --onlyvisible --name '^Orvane在线升级$' | head -1) || return 1
  xdotool mousemove --window "$window" 125 271 click 1
  poll 5 process_ended "$pid"
}
poll 300 press_run || { echo "the updater did not finish" >&2; exit 1; }
pid=""
[ "$(whole_release "$folder")" = "$next_version" ] || { echo "the new release is not whole" >&2; exit 1; }
[ "$(ls "$folder/modules")" = "$next_version" ] || { echo "the old release's modules stayed" >&2; exit 1; }

# Logs in to the program whose login window shows.
log_in() {
  wait_for_window '^Orvane 登录$'
  focus_window "$(xdotool search --onlyvisible --name '^Orvane 登录$' | head -1)"
  xdotool type --delay 20 "$e2e_password"
  xdotool key Return
  wait_for_window '^Orvane$'
  locate_main_window
}

# Logs in to the program whose login window shows and sends the text given as feedback.
log_in_and_send_feedback() {
  log_in
  send_feedback "$1"
}

send_feedback() {
  click_main_menu_button 信息反馈按钮
  # The suggestion box, then the submit button, in the feedback panel at (16,36) of the main window.
  xdotool mousemove --sync $((X + 196)) $((Y + 217)) click 1
  xdotool type --delay 20 "$1"
  xdotool mousemove --sync $((X + 192)) $((Y + 447)) click 1
}

# The new program was started by the updater.
wait_for_window '^Orvane 登录$'
pid="$(pgrep -xf "$folder/Orvane" | head -1)"
log_in
# Its music window runs in the new release's music program.
click_main_menu_button 在线音乐按钮
music_child() { pgrep -P "$pid" -x orvane-music; }
poll 300 music_child >/dev/null || { echo "the new program started no music program" >&2; exit 1; }
wait_for_window '^在线音乐$'
[ "$(readlink "/proc/$(music_child)/exe")" = "$folder/modules/$next_version/orvane-music" ] ||
  { echo "the music program is not the new release's" >&2; exit 1; }
# Its sound comes from the new release's sound module: a scheduled shutdown with a sound loads it,
# and nothing says it is missing. The time lies two hours ahead and no system bus is reachable, so
# no shutdown is ever asked for; closing the window stops the clock that would ask.
click_main_menu_button 电脑关机按钮
xdotool mousemove --sync $((X + 16 + 60 + 115)) $((Y + 36 + 192 + 20)) click 1
wait_for_window '^Orvane-定时关机$'
shutdown_window=$(xdotool search --onlyvisible --name '^Orvane-定时关机$' | head -1)
wait_for_place "$shutdown_window"
# In its task box at (240,23): 关机时间 at (57,137), 音乐路径 at (56,200), 确定 at (176,181).
xdotool mousemove --sync $((X + 240 + 57 + 28)) $((Y + 23 + 137 + 10)) click 1
xdotool type --delay 30 "$(date -d '+2 hours' +%H:%M)"
xdotool mousemove --sync $((X + 240 + 56 + 29)) $((Y + 23 + 200 + 10)) click 1
xdotool type --delay 30 "a.mp3"
xdotool mousemove --sync $((X + 240 + 176 + 32)) $((Y + 23 + 181 + 9)) click 1
wait_for_window '^恭喜恭喜$'
focus_window "$(xdotool search --onlyvisible --name '^恭喜恭喜$' | head -1)"
xdotool key Return
maps_new_sound() { grep -q "$folder/modules/$next_version/orvane_sound.so" "/proc/$pid/maps"; }
poll 100 maps_new_sound || { echo "the new program did not load its own sound module" >&2; exit 1; }
# With its module loaded, the one thing the program may say of the sound is that the machine has no
# sound output (test machines have none), in a box titled as the main window is; Enter closes it.
other_orvane_window() { xdotool search --onlyvisible --name '^Orvane$' | grep -vx "$main"; }
if poll 50 other_orvane_window >/dev/null; then
  focus_window "$(other_orvane_window | head -1)"
  xdotool key Return
fi
# A box saying the sound is missing would hold the window: its close button ends it only without one.
xdotool mousemove --sync $((X + 536 + 14)) $((Y + 300 + 14)) click 1
wait_for_no_window '^Orvane-定时关机$' || { echo "the new program told of a missing sound module" >&2; exit 1; }
locate_main_window
send_feedback "release $next_version"
wait_for_line "$work/inbox/0.json" "release $next_version" 300 || { echo "no feedback mail arrived" >&2; exit 1; }
kill "$pid"
wait_for_exit "$pid"

# A mail module of the old build put in the new release's folder is refused: a box says so beside
# the main window, and no mail goes.
cp "$(dirname "$program")/modules/$version/orvane_mail.so" "$folder/modules/$next_version/orvane_mail.so"
cd "$folder"
QT_QPA_PLATFORM=xcb "$folder/Orvane" &
pid=$!
log_in_and_send_feedback "refused $next_version"
two_windows() { [ "$(xdotool search --onlyvisible --name '^Orvane$' | wc -l)" -ge 2 ]; }
poll 300 two_windows || { echo "the refused module was not told" >&2; exit 1; }
[ ! -e "$work/inbox/1.json" ] || { echo "a mail went through a module of another build" >&2; exit 1; }
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""

# Starts the program in the folder to its login window and ends it; its start has removed the
# modules of releases older than the one given, and of none newer.
start_and_sweep() {  # <version> <what failed>
  cd "$folder"
  QT_QPA_PLATFORM=xcb "$folder/Orvane" &
  pid=$!
  wait_for_window '^Orvane 登录$'
  poll 100 bash -c "[ \"\$(ls '$folder/modules' | head -1)\" = '$1' ]" || { echo "$2" >&2; exit 1; }
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
}

# Two copies of the program run from one folder; one of them upgrades it. The other copy's release
# keeps its modules while it runs: it still sends mail through its own build's mail module. A later
# start, with no copy of the old release running, removes them.
install_release "$work/two-copies"
cd "$folder"
QT_QPA_PLATFORM=xcb "$folder/Orvane" &
old_pid=$!
wait_for_window '^Orvane 登录$'
start_updater
poll 300 press_run || { echo "the updater did not finish beside a running copy" >&2; exit 1; }
pid=""
[ "$(whole_release "$folder")" = "$next_version" ] || { echo "the new release beside a running copy is not whole" >&2; exit 1; }
[ -f "$folder/modules/$version/orvane_mail.so" ] && [ -f "$folder/modules/$version/orvane-music" ] ||
  { echo "the upgrade removed the modules of a copy that runs" >&2; exit 1; }
# The new program the updater started ends; the old copy's login window is the one left.
new_copy() { pgrep -xf "$folder/Orvane" | grep -vx "$old_pid"; }
poll 300 new_copy >/dev/null || { echo "the updater started no new program" >&2; exit 1; }
new_pid="$(new_copy | head -1)"
kill "$new_pid"
wait_for_exit "$new_pid"
pid="$old_pid"
old_pid=""
log_in_and_send_feedback "still running $version"
wait_for_line "$work/inbox/1.json" "still running $version" 300 ||
  { echo "the copy that ran on lost its mail module" >&2; exit 1; }
grep -q "$folder/modules/$version/orvane_mail.so" "/proc/$pid/maps" ||
  { echo "the copy that ran on did not use its own mail module" >&2; exit 1; }
kill "$pid"
wait_for_exit "$pid"
start_and_sweep "$next_version" "a later start did not remove the old release's modules"

# Updaters killed at swept moments: as soon as the first new module stands in its folder, once the
# program switched, and once the install is over. Each time the folder holds a whole release, and
# its program starts to its login window.
for moment in module program done; do
  install_release "$work/killed-$moment"
  : >"$work/server.log"
  start_updater
  case "$moment" in
    module) poll 300 test -e "$folder/modules/$next_version/orvane_mail.so" ;;
    program) poll 300 cmp -s "$folder/Orvane" "$work/next/Orvane" ;;
    done) poll 300 test ! -e "$folder/modules/$version" ;;
  esac
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
  got="$(whole_release "$folder")" || { echo "killed at '$moment': no whole release" >&2; exit 1; }
  # The program's start sweeps the older release's folder a killed updater left.
  start_and_sweep "$got" "killed at '$moment': older modules were not swept"
  echo "killed at '$moment': release $got"
done
echo "6 passed, 0 failed"
