#include "files/FileLock.h"

#include "files/OpenFiles.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace orvane::files {

QString lockFileOf(const QString& file) { return file + QStringLiteral(".lock"); }

FileLock::FileLock(const QString& file) : name_(lockFileOf(file)) {}

#ifdef Q_OS_UNIX

namespace {

constexpr int PollMs = 10;

}  // namespace

FileLock::~FileLock() {
    if (fd_ < 0) return;
    // Removed while still held: whoever waits on this lock file finds it gone once it has it, and
    // takes the lock anew on a new file.
    ::unlink(QFile::encodeName(name_).constData());
    ::close(fd_);
}

bool FileLock::acquire(int waitMs) {
    if (fd_ >= 0) return true;
    const QByteArray name = QFile::encodeName(name_);
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) return false;
        bool locked = false;
        for (;;) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                locked = true;
                break;
            }
            if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired()) break;
            QThread::msleep(PollMs);
        }
        if (locked && namesOpenFile(name.constData(), fd)) {
            fd_ = fd;
            return true;
        }
        ::close(fd);
        if (!locked || deadline.hasExpired()) return false;
        // The holder before removed the file this one had opened: again, on the new one.
    }
}

#else

FileLock::~FileLock() = default;

bool FileLock::acquire(int waitMs) { return lock_.isLocked() || lock_.tryLock(waitMs); }

#endif

}  // namespace orvane::files
