#!/usr/bin/env bash
# The initial-password script: what it stores is the digest the login window computes for the same
# password (MD5 of its GBK bytes, blanks included), for either account, from a terminal-less input
# with or without a final newline, and from a terminal; it refuses what the login window cannot take
# (a NUL byte and characters iconv would drop included), says so when the input ends at a prompt,
# refuses an account file that already exists, and keeps orvane.conf owner-only.
set -uo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/set-initial-password"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
check() {
  if [ "$2" = "$3" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $1: got '$2', expected '$3'" >&2
  fi
}
digest_of() { printf '%s' "$1" | iconv -f UTF-8 -t GBK | md5sum | cut -d' ' -f1; }
stored() { "${ORVANE_INI:?ORVANE_INI must name the orvane-ini tool}" get "$2" Account "$1"; }

# Blanks at both ends, no final newline; then with one.
folder="$work/a"
printf '%s' ' 口令 pw ' | "$script" "$folder" >/dev/null
check "no final newline, blanks kept" "$(stored AdministratorDigest "$folder/orvane.conf")" "$(digest_of ' 口令 pw ')"
check "new file is owner-only" "$(stat -c %a "$folder/orvane.conf")" 600
printf '%s\n' 'second' | "$script" "$folder" >/dev/null
check "final newline is no part of the password" "$(stored AdministratorDigest "$folder/orvane.conf")" \
  "$(digest_of second)"
printf '%s' 'user pw' | "$script" --user "$folder" >/dev/null
check "user's digest" "$(stored UserDigest "$folder/orvane.conf")" "$(digest_of 'user pw')"
check "administrator's digest kept" "$(stored AdministratorDigest "$folder/orvane.conf")" "$(digest_of second)"

# The longest passwords the password boxes take: ten GBK bytes.
for longest in 'abcdefghij' '一二三四五' 'ab一二三四'; do
  printf '%s' "$longest" | "$script" "$folder" >/dev/null
  check "$longest taken" "$(stored AdministratorDigest "$folder/orvane.conf")" "$(digest_of "$longest")"
done

# An installed file keeps its other lines and its mode.
folder="$work/b"
mkdir -p "$folder"
printf '[Other]\r\nAdministratorDigest=keep\r\n[Account]\r\nFilePassword=secret\r\nAdministratorDigest=old\r\n' \
  >"$folder/orvane.conf"
chmod 640 "$folder/orvane.conf"
printf '%s' 'pw' | "$script" "$folder" >/dev/null
check "replaced in [Account] only" "$(cat "$folder/orvane.conf")" \
  "$(printf '[Other]\r\nAdministratorDigest=keep\r\n[Account]\r\nFilePassword=secret\r\nAdministratorDigest=%s\r' \
    "$(digest_of pw)")"
check "existing mode kept" "$(stat -c %a "$folder/orvane.conf")" 640

# Refusals: each fails with a message and changes nothing.
before="$(cat "$folder/orvane.conf")"
# A tag character is one that iconv drops without a word: the digest would be another password's.
for bad in $'x\u200dy' $'a\U0001F600' $'a\U000E0041b' '' $'a\tb' $'\xff\xfe' 'abcdefghijk' 'a一二三四五' '一二三四五 '; do
  code=0
  message="$(printf '%s' "$bad" | "$script" "$folder" 2>&1 >/dev/null)" || code=$?
  check "refused $(printf '%q' "$bad")" "$code" 1
  check "message for $(printf '%q' "$bad")" "$([ -n "$message" ] && echo yes)" yes
done
code=0
message="$(printf '%s' '一二三四五六' | "$script" "$folder" 2>&1 >/dev/null)" || code=$?
check "too long refused" "$code" 1
check "too long: says why" "$(grep -c '12 bytes long in GBK.*at most 10 bytes' <<<"$message")" 1
code=0
message="$(printf 'pw\0x\n' | "$script" "$folder" 2>&1 >/dev/null)" || code=$?
check "NUL byte refused" "$code" 1
check "NUL byte: says why" "$(grep -c 'NUL byte' <<<"$message")" 1
code=0
message="$("$script" "$folder" </dev/null 2>&1 >/dev/null)" || code=$?
check "no input refused" "$code" 1
check "no input: says why" "$(grep -c 'input ended' <<<"$message")" 1
check "refusals changed nothing" "$(cat "$folder/orvane.conf")" "$before"

# At a terminal: the password typed twice; the end of input at either prompt is told, not silent.
on_terminal() {
  /usr/bin/python3 - "$script" "$folder" "$@" <<'EOF_PY'
import os, pty, sys
script, folder, answers = sys.argv[1], sys.argv[2], sys.argv[3:]
pid, fd = pty.fork()
if pid == 0:
    os.execv(script, [script, folder])
out = b""
def read_until(mark):
    global out
    while mark not in out:
        try:
            chunk = os.read(fd, 1024)
        except OSError:
            return
        if not chunk:
            return
        out += chunk
for prompt, answer in zip([b"Initial password", b"Again"], answers):
    read_until(prompt)
    os.write(fd, answer.encode().decode("unicode_escape").encode("latin-1"))
read_until(b"\0never")
sys.stdout.write(out.decode("utf-8", "replace"))
sys.exit(os.waitstatus_to_exitcode(os.waitpid(pid, 0)[1]))
EOF_PY
}
for case in 'first prompt:\x04' 'second prompt:pw\n|\x04' 'second prompt, part typed:pw\n|p\x04\x04'; do
  code=0
  IFS='|' read -r -a answers <<<"${case#*:}"
  message="$(on_terminal "${answers[@]}")" || code=$?
  check "end of input at the ${case%%:*} refused" "$code" 1
  check "end of input at the ${case%%:*}: says so" "$(grep -c 'input ended' <<<"$message")" 1
done
check "ends of input changed nothing" "$(cat "$folder/orvane.conf")" "$before"
code=0
message="$(on_terminal 'pw 口令\n' 'pw 口令\n')" || code=$?
check "typed twice at a terminal" "$code" 0
check "typed twice: its digest" "$(stored AdministratorDigest "$folder/orvane.conf")" "$(digest_of 'pw 口令')"
check "typed twice: not echoed" "$(grep -c 'pw' <<<"$message")" 0
printf '%s' 'pw' | "$script" "$folder" >/dev/null
before="$(cat "$folder/orvane.conf")"

mkdir -p "$folder/data"
: >"$folder/data/sysdl.dat"
code=0
message="$(printf '%s' 'pw2' | "$script" "$folder" 2>&1 >/dev/null)" || code=$?
check "existing account file refused" "$code" 1
check "existing account file named" "$(grep -c 'already exists' <<<"$message")" 1
check "existing account file: nothing changed" "$(cat "$folder/orvane.conf")" "$before"

# A link in the account file's place is the account file, even one that leads nowhere.
rm "$folder/data/sysdl.dat"
ln -s "$work/unmounted/sysdl.dat" "$folder/data/sysdl.dat"
code=0
printf '%s' 'pw3' | "$script" "$folder" >/dev/null 2>&1 || code=$?
check "link that leads nowhere refused" "$code" 1
check "link that leads nowhere: nothing changed" "$(cat "$folder/orvane.conf")" "$before"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
