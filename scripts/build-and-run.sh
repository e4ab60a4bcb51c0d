#!/usr/bin/env bash
# Installs what is missing, builds Orvane and starts it from its program folder.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
cd "$top/build/Orvane"
exec ./Orvane
