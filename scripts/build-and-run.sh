#!/usr/bin/env bash
# Installs what is missing, builds the two programs and starts Orvane from its program folder.
# Usage: scripts/build-and-run.sh [PROGRAM_FOLDER]   (default: $ORVANE_FOLDER, else ~/Orvane)
# The program folder lies outside the build and the clone, so removing either keeps the data.
# Each run puts the newly built program files there (the two programs and the modules they load)
# and lays out only the stores and settings files that are missing: accounts, records and settings
# already there are never touched. Before the first start (no account file yet, an account's
# digest still the shipped one) it asks for the initial passwords of 管理员 and 用户, since the
# shipped ones are not published.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
folder="${1:-${ORVANE_FOLDER:-$HOME/Orvane}}"
mkdir -p "$(dirname "$folder")"
folder="$(cd "$(dirname "$folder")" && pwd)/$(basename "$folder")"
built="$top/build/Orvane"

case "$folder/" in
  "$top/build/"*) echo "The program folder must lie outside the build ($top/build)." >&2; exit 1 ;;
esac

# Nothing in the clone changed since the last build of this script: no package check, no build.
stamp="$top/build/.build-and-run-stamp"
changed() {
  [ -f "$stamp" ] && [ -x "$built/Orvane" ] || return 0
  [ -n "$(find "$top" \( -path "$top/.git" -o -path "$top/build" -o -path "$top/build-*" \) -prune \
    -o -newer "$stamp" -print -quit)" ]
}
if changed; then
  # Stamped before the build starts, so a change made while it runs is seen next time.
  mkdir -p "$top/build"
  touch "$stamp.new"
  "$top/scripts/install-deps.sh"
  "$top/scripts/build.sh" Orvane orvane_updater_program orvane_ini
  mv -f "$stamp.new" "$stamp"
fi

# A program folder that ran in place inside the build before: its data moves along once.
if [ ! -e "$folder" ] && [ -e "$built/data/sysdl.dat" ]; then
  echo "Copying the accounts, records and settings of $built to $folder."
  cp -a "$built" "$folder"
fi
mkdir -p "$folder"

# Each program file is replaced by a rename only when it changed, so a running copy keeps its own.
# Usage: update_program_file FILE [FOLDER]   (default: the program folder)
update_program_file() {
  local into="${2:-$folder}" target temporary
  target="$into/$(basename "$1")"
  cmp -s "$1" "$target" && return 0
  temporary="$(mktemp "$into/.$(basename "$1").XXXXXX")"
  cp "$1" "$temporary"
  chmod 755 "$temporary"
  mv -f "$temporary" "$target"
}
# A release is the program with its modules, all of one build: the modules go to the folder named
# by the build's version first, then the program that loads them from there (it removes the
# folders of older releases at its start).
version="$(sed -n 's/^set(ORVANE_DISPLAY_VERSION "\(.*\)")$/\1/p' "$top/CMakeLists.txt")"
mkdir -p "$folder/modules/$version"
for file in "$built/modules/$version"/*; do
  if [ -f "$file" ]; then update_program_file "$file" "$folder/modules/$version"; fi
done
for file in "$built/Orvane" "$built/Upgrade orv" "$built"/*.so; do
  if [ -f "$file" ]; then update_program_file "$file"; fi
done

# What is missing of the program folder's stores and settings files; nothing there is replaced.
"$top/build/resources/stores/orvane_make_stores" "$folder"
if [ ! -e "$folder/orvane.conf" ]; then
  # It holds the account file's password: readable by its owner only.
  install -m 600 "$top/resources/deployment/orvane.conf" "$folder/orvane.conf"
fi

account_digest() {
  "${ORVANE_INI:-$top/build/scripts/ini/orvane-ini}" get "$1" Account "$2"
}

# The accounts whose digest is still the shipped one, before the first start: nobody knows their
# passwords. A link at the account file's place counts as the file, even one that leads nowhere.
unchosen=()
if [ ! -e "$folder/data/sysdl.dat" ] && [ ! -L "$folder/data/sysdl.dat" ]; then
  for key in AdministratorDigest UserDigest; do
    shipped="$(account_digest "$top/resources/deployment/orvane.conf" "$key")"
    chosen="$(account_digest "$folder/orvane.conf" "$key")"
    if [ "${chosen:-$shipped}" = "$shipped" ]; then unchosen+=("$key"); fi
  done
fi
option_of() { if [ "$1" = UserDigest ]; then echo "--user "; fi; }
if [ "${#unchosen[@]}" -gt 0 ]; then
  if [ ! -t 0 ]; then
    echo "Orvane has not started before, and its accounts 管理员 and 用户 have no passwords yet." >&2
    echo "Without a terminal, give them on standard input first, then run this again:" >&2
    for key in "${unchosen[@]}"; do
      echo "  printf '%s' 'my secret' | scripts/set-initial-password $(option_of "$key")'$folder'" >&2
    done
    echo "Or start $folder/Orvane directly: it asks for them in a window of its own." >&2
    exit 1
  fi
  echo "Orvane starts for the first time. Choose the passwords of the administrator (管理员) and the user (用户)."
  for key in "${unchosen[@]}"; do
    # shellcheck disable=SC2046
    "$top/scripts/set-initial-password" $(option_of "$key") "$folder"
  done
fi

echo "Starting $folder/Orvane (next time you can start it directly, or from its desktop entry)."
cd "$folder"
exec ./Orvane
