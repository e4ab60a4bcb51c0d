#!/usr/bin/env bash
# Configures (the first time) and builds Orvane into build/: every target, or only the targets
# given (build/Orvane is the program folder the build lays out).
# Usage: scripts/build.sh [TARGET...]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
# Once configured, the build configures itself again whenever a CMakeLists.txt changes.
if [ ! -f "$top/build/CMakeCache.txt" ]; then
  cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$top/build" -j"$(nproc)" "${targets[@]}"
