#pragma once

// How a file of a release carries its build mark among its bytes, where the updater finds it
// before the file is installed (modules::fileBuildMark): this prefix, the mark, a zero byte. Write
// `[[gnu::used]] static const char Record[] = ORVANE_BUILD_MARK_RECORD(mark);` once in the file.
#define ORVANE_BUILD_MARK_PREFIX \
    "\x7f"                       \
    "orvane-build-mark="
#define ORVANE_BUILD_MARK_RECORD(mark) ORVANE_BUILD_MARK_PREFIX mark
