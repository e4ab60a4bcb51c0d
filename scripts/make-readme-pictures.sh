#!/usr/bin/env bash
# Makes the README's pictures of the login window and the main window: starts the built program in
# a fresh program folder under its own X server, logs in and captures both windows.
# Usage: scripts/make-readme-pictures.sh [BUILD_FOLDER]   (default: build; run scripts/build.sh first)
# Needs xvfb-run, xdotool and ImageMagick (scripts/install-deps.sh installs them).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$top/build}" && pwd)"
out="$top/docs/readme"

# A white desktop shows behind the windows' shaped edges.
if [ -z "${ORVANE_PICTURES_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24 -wr" env ORVANE_PICTURES_DISPLAY=1 "$0" "$build"
fi

folder="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$folder"' EXIT
cp "$build/Orvane/Orvane" "$folder/Orvane"
"$build/resources/stores/orvane_make_stores" "$folder"
password="readme"
printf '%s' "$password" | ORVANE_INI="$build/scripts/ini/orvane-ini" "$top/scripts/set-initial-password" "$folder" >/dev/null
printf '%s' "$password" | ORVANE_INI="$build/scripts/ini/orvane-ini" "$top/scripts/set-initial-password" --user "$folder" >/dev/null

window_of() {
  for _ in $(seq 1 100); do
    if id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  echo "window '$1' did not appear" >&2
  return 1
}

capture() {
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$1")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -strip "$2"
}

mkdir -p "$out"
(cd "$folder" && QT_QPA_PLATFORM=xcb ./Orvane) &
pid=$!
login=$(window_of '^Orvane 登录$')
capture "$login" "$out/login-window.png"
xdotool windowactivate --sync "$login" 2>/dev/null || xdotool windowfocus --sync "$login" 2>/dev/null || true
sleep 0.3
xdotool type --delay 20 "$password"
xdotool key Return
main=$(window_of '^Orvane$')
xdotool mousemove 0 0
capture "$main" "$out/main-window.png"
echo "Wrote $out/login-window.png and $out/main-window.png"
