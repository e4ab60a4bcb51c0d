#!/usr/bin/env bash
# The scripts' settings-file tool: what it sets reads back through it and stands in the file as
# GBK with CR LF, whatever the locale; wrong arguments and a write that cannot be done change nothing
# and say so by their exit status.
# Argument: the orvane-ini executable.
set -euo pipefail
ini="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
expect() { [ "$2" = "$3" ] || { echo "FAILED: $1: got '$2', expected '$3'" >&2; exit 1; }; }
status() {
  local code=0
  "$@" >/dev/null 2>&1 || code=$?
  echo "$code"
}

file="$work/Program.dll"
printf '; kept\n[Config]\nWidth=1\n' >"$file"
export LC_ALL=C
expect "set two keys" "$(status "$ini" set "$file" config 启动 "值 一" Width 2)" 0
expect "bytes" "$(od -An -tx1 "$file" | tr -d ' \n')" \
  "$(printf '; kept\n[Config]\nWidth=2\n启动=值 一\r\n' | iconv -f UTF-8 -t GBK | od -An -tx1 | tr -d ' \n')"
expect "get" "$("$ini" get "$file" CONFIG 启动)" "值 一"
expect "get missing" "$("$ini" get "$file" Config none)" ""

before="$(od -An -tx1 "$file")"
expect "key without a value" "$(status "$ini" set "$file" Config k)" 2
expect "unknown command" "$(status "$ini" put "$file" Config k v)" 2
expect "get with a value" "$(status "$ini" get "$file" Config k v)" 2
expect "line break refused" "$(status "$ini" set "$file" Config k $'a\nb')" 1
expect "GBK cannot hold it" "$(status "$ini" set "$file" Config k "$(printf '\xf0\x9f\x98\x80')")" 1
expect "nothing changed" "$(od -An -tx1 "$file")" "$before"
mkdir "$work/folder"
expect "a folder in the file's place" "$(status "$ini" set "$work/folder" Config k v)" 1
