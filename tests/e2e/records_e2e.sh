#!/usr/bin/env bash
# Starts the real program under its own X server with a few business records, opens the phone
# book, adds a record, finds it by its type, changes it and deletes it, checking the store after
# each step, under Openbox, which stacks the add window above the records window it belongs to.
# With ORVANE_SHOTS set to a folder, screenshots of the steps are written there.
# Arguments: the Orvane executable, the store layout tool. Runs inside xvfb-run (1280 wide).
set -euo pipefail
program="$1"
make_stores="$2"
source "$(dirname "$0")/common.sh"

prepare_program_folder
start_openbox

/usr/bin/python3 - "$folder" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1] + "/data/Business.dat")
rows = [("张伟", "经理", "朋友", "华东贸易有限公司", "上海市浦东新区", "02158881234", "13812345678"),
        ("李娜", "会计", "银行", "工商银行城南支行", "南京市玄武区", "02584561234", "13987654321"),
        ("王强", "技师", "维修商", "强力家电维修部", "苏州市姑苏区", "051265432100", "15011112222")]
for r in rows:
    db.execute('INSERT INTO Business (姓名, 职务, 类型, 单位名称, 地址, 电话, 手机, 传真, QQ, 网址, 开户行, 帐户, '
               '帐号, 备注, 邮箱) VALUES (?, ?, ?, ?, ?, ?, ?, "-", "-", "-", "-", "-", "-", "-", "-")', r)
db.commit()
PY

store() {
  /usr/bin/python3 -c 'import sqlite3, sys
db = sqlite3.connect(sys.argv[1] + "/data/Business.dat")
print(";".join("|".join(str(v) for v in r) for r in db.execute(sys.argv[2])))' "$folder" "$1"
}

store_holds() { [ "$(store "$1")" = "$2" ]; }

# Waits until the query gives the rows expected: the program writes the store after it took the
# click.
expect() {
  poll 100 store_holds "$1" "$2" && return 0
  echo "$3: the store holds '$(store "$1")', not '$2'" >&2
  exit 1
}

# Waits for a window by its title and sets X and Y to its place once it has settled.
window_place() {
  wait_for_window "$1"
  wait_for_place "$(xdotool search --onlyvisible --name "$1" | head -1)"
}

# The records window's units change inside the window, in the order the program takes the clicks
# and keys, so the steps below need no wait between them; they wait where a window opens or
# closes (the pointer's window is the one taking what comes next) and where the store is written.
at() { xdotool mousemove --sync $((WX + $1)) $((WY + $2)); }

start_and_log_in
locate_main_window
click_main_menu_button 我的名片按钮
window_place '^电话号簿$'
WX=$X
WY=$Y

# Details of the first record by a double-click.
at 60 56
xdotool click --repeat 2 --delay 80 1
shot records-window
at 335 170
xdotool click 1
shot help
at 350 41
xdotool click 1

# Add: the list's menu, first item; the add window opens over the records window's lower half.
at 60 100
xdotool click 3
xdotool key Down Return
window_place '^添加记录$'
AX=$X
AY=$Y
xdotool mousemove --sync $((AX + 60)) $((AY + 51)) click 1
xdotool type --delay 20 "Zhao Lei"
xdotool mousemove --sync $((AX + 300)) $((AY + 51)) click 1
xdotool key ctrl+a
xdotool type --delay 20 "E2E-Type"
shot add-window
# 确定添加 lies in the records window, which the click raises: the add window with its result box
# stays above it, and Enter answers the box.
records=$(xdotool search --onlyvisible --name '^电话号簿$' | head -1)
add=$(xdotool search --onlyvisible --name '^添加记录$' | head -1)
at 70 170
xdotool click 1
expect "select 姓名, 类型, 电话 from Business where 编号 = 4" "Zhao Lei|E2E-Type|-" "add"
poll 100 stacked_above "$add" "$records" || { echo "the add window lies under the records window" >&2; exit 1; }
shot add-result
xdotool key Return
wait_for_no_window '^添加记录$'

# Find it by its type, select it and change its phone number.
at 120 170
xdotool click 1
xdotool type --delay 20 "E2E"
at 60 56
xdotool click 1
xdotool click 3
xdotool key Down Down Return
at 97 261
xdotool click 1
xdotool key ctrl+a BackSpace
xdotool type --delay 20 "12345"
shot modify
at 70 170
xdotool click 1
expect "select 姓名, 类型, 电话 from Business where 编号 = 4" "Zhao Lei|E2E-Type|12345" "modify"
expect "select count(*) from Business where 电话 = '12345'" "1" "modify touched one row"
at 288 298
xdotool click 1

# Delete it: the filter is gone after the change, so find it again.
at 120 170
xdotool click 1
xdotool key ctrl+a BackSpace
xdotool type --delay 20 "E2E"
at 60 56
xdotool click 1
xdotool click 3
xdotool key Down Down Down Return
shot delete-warning
at 288 298
xdotool click 1
expect "select count(*) from Business where 编号 = 4" "0" "delete"
expect "select count(*) from Business" "3" "delete touched one row"
shot delete-result
at 288 298
xdotool click 1

# The close button puts the main window back.
at 211 515
xdotool click 1
wait_for_no_window '^电话号簿$'
kill -0 "$pid"
echo "5 passed, 0 failed"
