#pragma once

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <sys/stat.h>

namespace orvane::files {

// Whether the name still leads to the very file the descriptor has open (not to a link, nor to a
// file that took the name over after it was removed).
inline bool namesOpenFile(const char* name, int fd) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(name, &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

}  // namespace orvane::files
#endif
