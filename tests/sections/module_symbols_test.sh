#!/usr/bin/env bash
# A module that the program loads holds no copy of the program's own classes: it defines nothing of
# our namespace but its own classes (given as prefixes), and every symbol of ours it uses is one the
# program defines and exports.
# Arguments: the program, the module, the prefixes of the module's own symbols.
set -euo pipefail
program="$1"
module="$2"
shift 2

ours='^(vtable for |typeinfo for |typeinfo name for |non-virtual thunk to |guard variable for )?orvane::'
# A function template's name comes after its return type.
own='(^|[ *&])('
for prefix in "$@"; do own+="$(printf '%s' "$prefix" | sed 's/[][().*^$]/\\&/g')|"; done
own="${own%|})(\$|::|<|\()"

# Defined symbols of ours in the module, local ones included, except its own.
defined="$(nm -C --defined-only "$module" | cut -c20- | grep -E "$ours" || true)"
printf '%s\n' "$defined" | grep -Eq "$own" || { echo "$module defines none of its own classes: is it the right file?" >&2; exit 1; }
copies="$(printf '%s\n' "$defined" | grep -Ev "$own" || true)"
if [ -n "$copies" ]; then
  echo "$module defines symbols of the program's own:" >&2
  printf '%s\n' "$copies" | head -20 >&2
  exit 1
fi

needed="$(nm -D -C --undefined-only "$module" | sed 's/^ *U //' | grep -E "$ours" | sort -u || true)"
exported="$(nm -D -C --defined-only "$program" | cut -c20- | sort -u)"
missing="$(comm -23 <(printf '%s\n' "$needed" | sed '/^$/d') <(printf '%s\n' "$exported"))"
if [ -n "$missing" ]; then
  echo "$program does not export what $module needs:" >&2
  printf '%s\n' "$missing" | head -20 >&2
  exit 1
fi
echo "$module: $(printf '%s\n' "$needed" | sed '/^$/d' | wc -l) symbols of ours, all from $program"
