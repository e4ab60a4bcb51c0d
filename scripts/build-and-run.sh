#!/usr/bin/env bash
# Installs what is missing, builds Orvane and starts it from its program folder. Before the first
# start (no account file yet, the administrator's digest still the shipped one) it asks for the
# administrator's initial password, since the shipped one is not published.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
folder="$top/build/Orvane"

administrator_digest() {
  [ -f "$1" ] || return 0
  sed -n 's/^[ \t]*AdministratorDigest[ \t]*=[ \t]*\([0-9A-Fa-f]*\).*/\1/p' "$1" | head -n 1
}

shipped="$(administrator_digest "$top/resources/deployment/orvane.conf")"
chosen="$(administrator_digest "$folder/orvane.conf")"
if [ ! -e "$folder/data/sysdl.dat" ] && [ "${chosen:-$shipped}" = "$shipped" ]; then
  if [ ! -t 0 ]; then
    echo "Orvane has not started before and the administrator (管理员) has no password yet." >&2
    echo "Without a terminal, give it on standard input first, then run this again:" >&2
    echo "  printf '%s' 'the password' | scripts/set-initial-password" >&2
    exit 1
  fi
  echo "Orvane starts for the first time. Choose the password of the administrator (管理员)."
  "$top/scripts/set-initial-password" "$folder"
fi

cd "$folder"
exec ./Orvane
