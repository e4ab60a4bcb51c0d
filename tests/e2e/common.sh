# Shared steps of the end-to-end tests: a fresh program folder with the real program, and a
# login as the administrator under the X server that xvfb-run started.
# Sourced with: program, make_stores set; leaves: folder, pid.

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
e2e_password="e2e-secret"

prepare_program_folder() {
  folder="$(mktemp -d)"
  pid=""
  trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$folder"' EXIT
  # A home of its own: the program's start puts its entry on the desktop found there, and there is
  # none unless the test makes one, so no run touches the real desktop.
  mkdir -p "$folder/home"
  export HOME="$folder/home" XDG_CONFIG_HOME="$folder/home/.config"
  cp "$program" "$folder/Orvane"
  # Modules the program loads on demand lie beside it.
  for module in "$(dirname "$program")"/*.so; do [ -e "$module" ] && cp "$module" "$folder/"; done
  "$make_stores" "$folder"
  "$here/../../scripts/set-initial-password" "$folder" <<<"$e2e_password" >/dev/null
  # The program loads a page from the update server at start: a closed port here, never the real one.
  printf '\r\n[Update]\r\nServerAddress=http://127.0.0.1:9\r\n' >>"$folder/orvane.conf"
}

wait_for_window() {
  for _ in $(seq 1 100); do
    if xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  echo "window '$1' did not appear" >&2
  return 1
}

# Starts the program from its folder and logs in; returns once the main window shows.
start_and_log_in() {
  start_and_type_password
  wait_for_window '^Orvane$'
}

# Starts the program from its folder (or from start_in when set), types the password and presses
# Enter.
start_and_type_password() {
  cd "${start_in:-$folder}"
  QT_QPA_PLATFORM=xcb "$folder/Orvane" &
  pid=$!
  wait_for_window '^Orvane 登录$'
  local login
  login=$(xdotool search --onlyvisible --name '^Orvane 登录$' | head -1)
  xdotool windowactivate --sync "$login" 2>/dev/null || xdotool windowfocus --sync "$login" 2>/dev/null || true
  sleep 0.3
  xdotool type --delay 20 "$e2e_password"
  xdotool key Return
}

# A stand-in browser first on PATH: Qt hands web addresses to xdg-open, which here appends each
# address to "$folder/opened.txt". Also gives the program a HOME of its own. Call before starting.
use_stand_in_browser() {
  export HOME="$folder/home"
  mkdir -p "$HOME" "$folder/bin"
  cat >"$folder/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$1" >>"$folder/opened.txt"
SCRIPT
  chmod +x "$folder/bin/xdg-open"
  export PATH="$folder/bin:$PATH"
  unset BROWSER DEFAULT_BROWSER
}

# Waits until the stand-in browser received an address and checks it is exactly the one given.
expect_opened() {
  for _ in $(seq 1 50); do
    if [ -f "$folder/opened.txt" ]; then
      local opened
      opened="$(cat "$folder/opened.txt")"
      [ "$opened" = "$1" ] || { echo "the browser received '$opened', not '$1'" >&2; return 1; }
      return 0
    fi
    sleep 0.1
  done
  echo "the stand-in browser received nothing" >&2
  return 1
}

# Sets X and Y to the place of the main window on the screen.
locate_main_window() {
  local main
  main=$(xdotool search --onlyvisible --name '^Orvane$' | head -1)
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$main")"
}
