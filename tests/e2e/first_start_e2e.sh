#!/usr/bin/env bash
# Follows the README's first start on a terminal: the run command lays out the program folder
# outside the build (~/Orvane), and with no account file yet asks for the administrator's password;
# the program then starts from there and the login with that password opens the main window, which
# has the keyboard focus once the message of the new desktop shortcut is answered. Without a terminal the run command explains how to give the password and
# starts nothing. A later run puts a changed program in place and keeps the data.
# Both accounts' passwords are asked for, and both are in the account file afterwards.
# Arguments: the Orvane executable, the store layout tool. Runs inside xvfb-run.
set -euo pipefail
program="$1"
make_stores="$2"
source "$(dirname "$0")/common.sh"
top="$(cd "$here/../.." && pwd)"

# A checkout whose build is already done: the real scripts, the install and build steps stand-ins.
repo="$(mktemp -d)"
socket="orvane-first-start-$$"
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -rf "$repo"
}
trap cleanup EXIT
mkdir -p "$repo/scripts" "$repo/resources/deployment" "$repo/build/Orvane" "$repo/build/resources/stores"
cp "$top/scripts/build-and-run.sh" "$top/scripts/set-initial-password" "$repo/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$repo/scripts/install-deps.sh"
printf '#!/bin/sh\nexit 0\n' >"$repo/scripts/build.sh"
chmod +x "$repo/scripts/"*
cp "$top/resources/deployment/orvane.conf" "$repo/resources/deployment/"
# The build's version names the folder of its modules.
cp "$top/CMakeLists.txt" "$repo/"
built="$repo/build/Orvane"
version="$(sed -n 's/^set(ORVANE_DISPLAY_VERSION "\(.*\)")$/\1/p' "$top/CMakeLists.txt")"
modules="$built/modules/$version"
cp "$program" "$built/Orvane"
mkdir -p "$modules"
cp "$(dirname "$program")/modules/$version"/* "$modules/"
cp "$make_stores" "$repo/build/resources/stores/"
# The scripts find the settings-file tool where the build puts it.
mkdir -p "$repo/build/scripts/ini"
cp "$orvane_ini" "$repo/build/scripts/ini/"
unset ORVANE_INI
"$make_stores" "$built"
install -m 600 "$top/resources/deployment/orvane.conf" "$built/orvane.conf"
export HOME="$repo/home"
mkdir -p "$HOME"
folder="$HOME/Orvane"

# No terminal: no start, and a hint at the way without one.
code=0
message="$("$repo/scripts/build-and-run.sh" </dev/null 2>&1)" || code=$?
[ "$code" -ne 0 ] || { echo "the run command started without a password" >&2; exit 1; }
grep -q "set-initial-password" <<<"$message" || { echo "no hint without a terminal: $message" >&2; exit 1; }
[ ! -e "$folder/data/sysdl.dat" ] || { echo "an account file was written" >&2; exit 1; }
grep -qF "set-initial-password '$folder'" <<<"$message" || { echo "the hint names no folder: $message" >&2; exit 1; }

# On a terminal: the password keeps its blanks at both ends.
password="  first  "
tmux -L "$socket" -f /dev/null new-session -d -x 160 -y 40 \
  "cd '$repo' && HOME='$HOME' DISPLAY='$DISPLAY' XAUTHORITY='${XAUTHORITY:-}' QT_QPA_PLATFORM=xcb scripts/build-and-run.sh; read -r _"
wait_for_prompt() {
  for _ in $(seq 1 100); do
    if tmux -L "$socket" capture-pane -p | grep -q "$1"; then return 0; fi
    sleep 0.1
  done
  echo "no prompt '$1' on the terminal:" >&2
  tmux -L "$socket" capture-pane -p >&2
  return 1
}
# Both accounts are asked for, each twice: the n-th "Again:" follows the n-th password.
answer() {
  tmux -L "$socket" send-keys -l "$1"
  tmux -L "$socket" send-keys Enter
  for _ in $(seq 1 100); do
    [ "$(tmux -L "$socket" capture-pane -p | grep -c "Again:")" -ge "$2" ] && break
    sleep 0.1
  done
  tmux -L "$socket" send-keys -l "$1"
  tmux -L "$socket" send-keys Enter
}
wait_for_prompt "Initial password of 管理员"
answer "$password" 1
wait_for_prompt "Initial password of 用户"
user_password="user pw"
answer "$user_password" 2

wait_for_window '^Orvane 登录$'
login=$(xdotool search --onlyvisible --name '^Orvane 登录$' | head -1)
pid=$(xdotool getwindowpid "$login")
focus_window "$login"
xdotool type --delay 20 "$password"
xdotool key Return
wait_for_window '^Orvane$'
main=$(xdotool search --onlyvisible --name '^Orvane$' | head -1)

[ -s "$folder/data/sysdl.dat" ] || { echo "no account file after the first login" >&2; exit 1; }
digest_of() { printf '%s' "$1" | iconv -f UTF-8 -t GBK | md5sum | cut -d' ' -f1; }
[ "$("$orvane_ini" get "$folder/orvane.conf" Account UserDigest)" = "$(digest_of "$user_password")" ] ||
  { echo "the user's password was not chosen" >&2; exit 1; }
[ "$(readlink -f "/proc/$pid/exe")" = "$folder/Orvane" ] || { echo "the program did not start from $folder" >&2; exit 1; }
[ ! -e "$built/data/sysdl.dat" ] || { echo "an account file was written into the build" >&2; exit 1; }
[ "$(stat -c %a "$folder/orvane.conf")" = 600 ] || { echo "orvane.conf lost its owner-only mode" >&2; exit 1; }
# The first start makes the desktop folder the home lacks, puts the entry there and says so over the
# main window; once that is answered, the main window has the keyboard focus.
wait_for_message
[ -s "$HOME/Desktop/Orvane.desktop" ] || { echo "no desktop entry in the new desktop folder" >&2; exit 1; }
focus_window "$message"
xdotool key Return
focused=""
for _ in $(seq 1 30); do
  focused=$(xdotool getwindowfocus 2>/dev/null || true)
  [ "$focused" = "$main" ] && break
  sleep 0.1
done
[ "$focused" = "$main" ] || { echo "the main window does not have the focus ($focused, not $main)" >&2; exit 1; }

# A second start finds the account file and goes straight to the login window.
kill "$pid"
pid=""
tmux -L "$socket" kill-server
wait_for_no_window '^Orvane$'
# A rebuilt program and module reach the program folder; the data stays as it is.
cp "$folder/data/sysdl.dat" "$repo/accounts-before"
printf '\n' >>"$built/Orvane"
for module in "$modules"/*.so; do printf '\n' >>"$module"; done
rm -rf "$built/data"
(cd "$repo" && QT_QPA_PLATFORM=xcb scripts/build-and-run.sh </dev/null >"$repo/second.log" 2>&1) &
wait_for_window '^Orvane 登录$' || { cat "$repo/second.log" >&2; exit 1; }
pid=$(xdotool search --onlyvisible --name '^Orvane 登录$' getwindowpid | head -1)
if grep -q "set-initial-password" "$repo/second.log"; then
  echo "the second start asked for a password again" >&2
  exit 1
fi
cmp "$built/Orvane" "$folder/Orvane" || { echo "the rebuilt program did not reach the program folder" >&2; exit 1; }
for module in "$modules"/*.so; do
  cmp "$module" "$folder/modules/$version/$(basename "$module")" || { echo "a rebuilt module stayed behind" >&2; exit 1; }
done
cmp "$repo/accounts-before" "$folder/data/sysdl.dat" || { echo "the accounts changed" >&2; exit 1; }
[ "$(stat -c %a "$folder/orvane.conf")" = 600 ] || { echo "orvane.conf lost its owner-only mode" >&2; exit 1; }
echo "4 passed, 0 failed"
