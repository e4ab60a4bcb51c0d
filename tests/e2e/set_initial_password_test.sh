#!/usr/bin/env bash
# The initial-password script: what it stores is the digest the login window computes for the same
# password (MD5 of its GBK bytes, blanks included), for either account, from a terminal-less input
# with or without a final newline; it refuses what the login window cannot take and an account file
# that already exists, and keeps orvane.conf owner-only.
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
for bad in $'x\u200dy' $'a\U0001F600' '' $'a\tb' $'\xff\xfe' 'abcdefghijk' 'a一二三四五' '一二三四五 '; do
  code=0
  message="$(printf '%s' "$bad" | "$script" "$folder" 2>&1 >/dev/null)" || code=$?
  check "refused $(printf '%q' "$bad")" "$code" 1
  check "message for $(printf '%q' "$bad")" "$([ -n "$message" ] && echo yes)" yes
done
code=0
message="$(printf '%s' '一二三四五六' | "$script" "$folder" 2>&1 >/dev/null)" || code=$?
check "too long refused" "$code" 1
check "too long: says why" "$(grep -c '12 bytes long in GBK.*at most 10 bytes' <<<"$message")" 1
check "refusals changed nothing" "$(cat "$folder/orvane.conf")" "$before"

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
