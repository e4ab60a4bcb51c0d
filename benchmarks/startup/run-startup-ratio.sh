#!/usr/bin/env bash
# The start-up ratios offscreen and under Xvfb with the real X platform.
# Usage: benchmarks/startup/run-startup-ratio.sh [build folder] [rounds]
set -euo pipefail
build="${1:-$(cd "$(dirname "$0")/../.." && pwd)/build}"
rounds="${2:-9}"
ratio="$build/benchmarks/startup/orvane_startup_ratio"
QT_QPA_PLATFORM=offscreen "$ratio" "$rounds"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$ratio" "$rounds"
