#pragma once

#include <QString>

#ifndef Q_OS_UNIX
#include <QLockFile>
#endif

namespace orvane::files {

// Holds the lock of a file while it lives, so that writers in several processes take turns. On Unix
// an advisory lock on "<file>.lock" beside it: the system releases it when its holder ends, however
// it ends, so a writer killed at any moment never keeps the next one waiting. The lock file goes
// when its holder releases it; one that a killed holder left is taken over at once.
// The name of the lock file of a file.
QString lockFileOf(const QString& file);

class FileLock {
public:
    // How long acquire waits by default for another holder to finish.
    static constexpr int DefaultWaitMs = 5000;

    explicit FileLock(const QString& file);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // False when another holder keeps it for longer than waitMs, or the lock file cannot be made.
    bool acquire(int waitMs = DefaultWaitMs);

private:
    QString name_;
#ifdef Q_OS_UNIX
    int fd_ = -1;
#else
    QLockFile lock_{name_};
#endif
};

}  // namespace orvane::files
