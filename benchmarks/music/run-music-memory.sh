#!/usr/bin/env bash
# The main program's memory around the online-music window, under Xvfb with the real X platform.
# Usage: benchmarks/music/run-music-memory.sh [build folder] [cycles]
set -euo pipefail
build="${1:-$(cd "$(dirname "$0")/../.." && pwd)/build}"
cycles="${2:-10}"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$build/benchmarks/music/orvane_music_memory" "$cycles"
