# Shared steps of the end-to-end tests: a fresh program folder with the real program, and a
# login as the administrator under the X server that xvfb-run started.
# Sourced with: program, make_stores set; leaves: folder, pid.

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# The build's settings-file tool, handed over by the test's environment.
orvane_ini="${ORVANE_INI:?ORVANE_INI must name the orvane-ini tool}"
e2e_password="e2e-secret"
e2e_user_password="e2e-user"

prepare_program_folder() {
  folder="$(mktemp -d)"
  pid=""
  trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$folder"' EXIT
  # A home of its own: the program's start puts its entry on the desktop found there (making the
  # desktop folder when it is missing), so no run touches the real desktop. The home's desktop is
  # switched off unless the test removes this setting, as the user's folder settings do.
  mkdir -p "$folder/home/.config"
  export HOME="$folder/home" XDG_CONFIG_HOME="$folder/home/.config"
  echo 'XDG_DESKTOP_DIR="$HOME/"' >"$XDG_CONFIG_HOME/user-dirs.dirs"
  cp "$program" "$folder/Orvane"
  # Modules the program loads on demand lie in its release's folder.
  [ -d "$(dirname "$program")/modules" ] && cp -r "$(dirname "$program")/modules" "$folder/"
  "$make_stores" "$folder"
  "$here/../../scripts/set-initial-password" "$folder" <<<"$e2e_password" >/dev/null
  # With both passwords chosen, the program asks for none at its first start.
  "$here/../../scripts/set-initial-password" --user "$folder" <<<"$e2e_user_password" >/dev/null
  # The program loads a page from the update server at start: a closed port here, never the real one.
  "$orvane_ini" set "$folder/orvane.conf" Update ServerAddress http://127.0.0.1:9
}

# Starts Openbox, a window manager that keeps windows on screen and stacks them by their owners,
# and waits until it manages the screen; it ends with the test.
start_openbox() {
  openbox --sm-disable >/dev/null 2>&1 &
  manager=$!
  trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; kill "$manager" 2>/dev/null; rm -rf "$folder"' EXIT
  poll 100 openbox_ready || { echo "openbox did not start" >&2; return 1; }
}

openbox_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# True when the first window lies above the second in the window manager's stacking order.
stacked_above() {
  local order
  order="$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')"
  local upper lower i=0 id
  for id in $order; do
    [ "$((id))" = "$(($1))" ] && upper=$i
    [ "$((id))" = "$(($2))" ] && lower=$i
    i=$((i + 1))
  done
  [ -n "${upper:-}" ] && [ -n "${lower:-}" ] && [ "$upper" -gt "$lower" ]
}

# Every wait below asks again each 0.1 s and gives up after 10 s (100 tries) unless told otherwise.

# Runs the command given until it succeeds; fails after the tries given.
poll() {
  local tries=$1
  shift
  for _ in $(seq 1 "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

window_shown() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
window_hidden() { ! window_shown "$1"; }

# A visible window whose title matches the pattern.
wait_for_window() {
  poll 100 window_shown "$1" && return 0
  echo "window '$1' did not appear" >&2
  return 1
}

# No visible window whose title matches the pattern.
wait_for_no_window() {
  poll 100 window_hidden "$1" && return 0
  echo "window '$1' did not close" >&2
  return 1
}

# The message box of a new desktop shortcut: a small window of the program (pid) without a title.
find_message() {
  local w
  for w in $(xdotool search --all --onlyvisible --pid "$pid" --name '^$' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ "$WIDTH" -gt 50 ] && [ "$WIDTH" -lt 358 ]; then echo "$w"; return 0; fi
  done
  return 1
}

# Waits for that message box and sets message to it.
wait_for_message() {
  message=""
  for _ in $(seq 1 100); do
    message="$(find_message)" && return 0
    sleep 0.1
  done
  echo "no message about the new shortcut" >&2
  return 1
}

window_has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# Gives the window the keyboard focus and waits until the X server reports it there.
focus_window() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1" 2>/dev/null || true
  poll 100 window_has_focus "$1" && return 0
  echo "window $1 did not get the focus" >&2
  return 1
}

geometry_settled() {
  local now
  now="$(xdotool getwindowgeometry --shell "$1" 2>/dev/null)" || return 1
  [ "$now" = "${last_geometry:-}" ] && return 0
  last_geometry="$now"
  return 1
}

# Waits until the window's place and size read the same twice in a row, then sets X, Y, WIDTH
# and HEIGHT to them.
wait_for_place() {
  last_geometry=""
  poll 100 geometry_settled "$1" || { echo "window $1 did not settle" >&2; return 1; }
  eval "$last_geometry"
}

# The pixels of a window ("root" for the whole screen), as a checksum; of a rectangle of it when
# x y width height follow.
picture_of() {
  /usr/bin/python3 "$here/window_picture.py" "$@" 2>/dev/null
}

picture_changed() { [ "$(picture_of "$1")" != "$2" ]; }

# Waits until the window's pixels differ from the checksum taken before an action.
wait_for_change() {
  poll 100 picture_changed "$1" "$2" && return 0
  echo "window $1 did not change" >&2
  return 1
}

picture_still() {
  local now
  now="$(picture_of "$1")"
  [ "$now" = "${last_picture:-}" ] && return 0
  last_picture="$now"
  return 1
}

# Waits until two looks at the window's pixels in a row are the same.
wait_for_still() {
  last_picture=""
  poll 100 picture_still "$1" && return 0
  echo "window $1 kept changing" >&2
  return 1
}

# Runs the command given (an action on the window), waits until the window's pixels changed and
# then until they stay the same.
until_changed() {
  local window=$1 before
  shift
  before="$(picture_of "$window")"
  "$@"
  wait_for_change "$window" "$before"
  wait_for_still "$window"
}

# Moves the pointer to x y on the screen, lets the hover look settle, then clicks the button
# given (1 unless told) and waits as until_changed does.
click_and_wait() {
  xdotool mousemove --sync "$2" "$3"
  wait_for_still "$1"
  xdotool click "${4:-1}"
  wait_for_change "$1" "$last_picture"
  wait_for_still "$1"
}

file_has_line() { [ -f "$1" ] && { [ -z "$2" ] || grep -q -- "$2" "$1"; }; }

# A file holding a line that matches the pattern ("" matches any file, even an empty one).
wait_for_line() {
  poll "${3:-100}" file_has_line "$1" "$2" && return 0
  echo "no line '$2' in $1" >&2
  return 1
}

process_ended() { ! kill -0 "$1" 2>/dev/null; }

wait_for_exit() {
  poll "${2:-100}" process_ended "$1" && return 0
  echo "process $1 did not end" >&2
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
  focus_window "$(xdotool search --onlyvisible --name '^Orvane 登录$' | head -1)"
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
  wait_for_line "$folder/opened.txt" "" 50 || { echo "the stand-in browser received nothing" >&2; return 1; }
  local opened
  opened="$(cat "$folder/opened.txt")"
  [ "$opened" = "$1" ] || { echo "the browser received '$opened', not '$1'" >&2; return 1; }
}

# With ORVANE_SHOTS set to a folder, a screenshot of the screen under the name given once the
# screen has stopped changing, or after a few looks where a text cursor keeps blinking.
shot() {
  if [ -n "${ORVANE_SHOTS:-}" ]; then
    mkdir -p "$ORVANE_SHOTS"
    last_picture=""
    poll 10 picture_still root || true
    import -window root "$ORVANE_SHOTS/$1.png"
  fi
}

# Waits until the main window's (main) frame on screen is X,WIDTH; the third argument says what
# that place means.
expect_main_at() {
  local x width
  for _ in $(seq 1 100); do
    eval "$(xwininfo -id "$main" | awk '/Absolute upper-left X/ {print "x=" $4} /Width:/ {print "width=" $2}')"
    [ "$x,$width" = "$1,$2" ] && return 0
    sleep 0.1
  done
  echo "the main window lies at x $x with width $width, not at $1 with width $2 ($3)" >&2
  return 1
}

# Points the mouse at a point of a window given in the window's own units (the program's, at the
# scale factor given in percent), and sets X and Y to the window's place. A window taller than the
# screen follows the pointer, so the pointer is moved again until the point lies under it.
# Arguments: the window, the scale factor in percent, the point's x and y.
point_in() {
  local window=$1 percent=$2 x y row
  wait_for_place "$window"
  x=$((X + $3 * percent / 100))
  y=$((Y + $4 * percent / 100))
  for _ in $(seq 1 20); do
    xdotool mousemove --sync "$x" "$y"
    wait_for_place "$window"
    row=$(((y - Y) * 100 / percent))
    if [ $((row - $4)) -ge -2 ] && [ $((row - $4)) -le 2 ]; then return 0; fi
    y=$((y + ($4 - row) * percent / 100))
  done
  echo "the window's row $4 never came under the pointer" >&2
  return 1
}

# Sets main to the main window and X and Y to its place on the screen.
locate_main_window() {
  main=$(xdotool search --onlyvisible --name '^Orvane$' | head -1)
  wait_for_place "$main"
}

# Sets BUTTON_X and BUTTON_Y to the middle of the main menu's button of the name given on the
# screen; call locate_main_window first. The button's place comes from the program's own table of
# main-menu buttons; the menu lies at (13,24) in the main window and each of its buttons is 48 x 48.
main_menu_button() {
  local place
  place="$(grep -rhoE --include='*.cpp' --exclude-dir=tests "\{\"$1\", \"[^\"]*\", \{[0-9]+, [0-9]+\}" \
    "$here/../.." | grep -oE '[0-9]+, [0-9]+' | head -1)"
  [ -n "$place" ] || { echo "no main-menu button $1 in the program's table" >&2; return 1; }
  BUTTON_X=$((X + 13 + ${place%%,*} + 24))
  BUTTON_Y=$((Y + 24 + ${place##* } + 24))
}

# Clicks the main menu's button of the name given; call locate_main_window first.
click_main_menu_button() {
  main_menu_button "$1"
  xdotool mousemove --sync "$BUTTON_X" "$BUTTON_Y" click 1
}

# Adds one launcher entry in 常用软件, named marker: a script of the test that leaves the file
# "started" in the program folder. The argument is the entry's stored hotkey (0 for none, the
# letter's code for Alt and a letter).
add_marker_entry() {
  cat >"$folder/marker.sh" <<SCRIPT
#!/bin/sh
touch "$folder/started"
SCRIPT
  chmod +x "$folder/marker.sh"
  /usr/bin/python3 - "$folder" "$1" <<'PY'
import sqlite3, sys
folder, hotkey = sys.argv[1], int(sys.argv[2])
db = sqlite3.connect(folder + "/data/Shortcut Path.dat")
db.execute('INSERT INTO records ("标签", "名称", "路径", "热键") VALUES (?, ?, ?, ?)',
           ("常用软件", "marker", folder + "/marker.sh", hotkey))
db.commit()
PY
}
