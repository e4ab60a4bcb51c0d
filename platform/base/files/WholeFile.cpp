#include "files/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <optional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orvane::files {

namespace {

using State = WholeFile::State;

// Through Qt, for resources and systems without the calls below. The type is checked before the
// file is opened, so something swapped in between is still read no further than the limit.
WholeFile readThroughQt(const QString& path, qint64 limit, bool wholeOnly) {
    const QFileInfo info(path);
    if (!info.exists()) return {State::Missing, {}};
    if (!info.isFile()) return {};
    if (wholeOnly && info.size() > limit) return {State::TooLarge, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError) return {};
    if (bytes.size() > limit) {
        if (wholeOnly) return {State::TooLarge, {}};
        bytes.truncate(limit);
    }
    return {State::Read, std::move(bytes)};
}

#ifdef Q_OS_UNIX
// The first up to limit + 1 bytes of what is open; nothing when a read fails.
std::optional<QByteArray> readUpTo(int fd, qint64 size, qint64 limit) {
    // Room for one byte more than the file held when it was looked at: a file that grew meanwhile
    // is read on, up to one byte past the limit.
    QByteArray bytes(qsizetype(qMin(size, limit)) + 1, Qt::Uninitialized);
    qsizetype done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (done > limit) break;
            bytes.resize(qMin<qint64>(limit + 1, qint64(bytes.size()) * 2));
        }
        const ssize_t got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        done += got;
    }
    bytes.truncate(done);
    return bytes;
}

// Without blocking, so a pipe in the file's place cannot hold the open up; callers check the type
// on what was opened, not on the name.
int openWithoutWaiting(const QString& path) {
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
}

bool isRegular(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

WholeFile readRegularFile(const QString& path, qint64 limit, bool wholeOnly) {
    const int fd = openWithoutWaiting(path);
    if (fd < 0) return {errno == ENOENT || errno == ENOTDIR ? State::Missing : State::Refused, {}};
    WholeFile result;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        if (wholeOnly && status.st_size > limit) {
            result.state = State::TooLarge;
        } else if (std::optional<QByteArray> bytes = readUpTo(fd, status.st_size, limit)) {
            if (bytes->size() <= limit) {
                result = {State::Read, std::move(*bytes)};
            } else if (wholeOnly) {
                result.state = State::TooLarge;
            } else {
                bytes->truncate(limit);
                result = {State::Read, std::move(*bytes)};
            }
        }
    }
    ::close(fd);
    return result;
}
#endif

WholeFile readFile(const QString& path, qint64 limit, bool wholeOnly) {
#ifdef Q_OS_UNIX
    if (!path.startsWith(QLatin1Char(':'))) return readRegularFile(path, limit, wholeOnly);
#endif
    return readThroughQt(path, limit, wholeOnly);
}

}  // namespace

WholeFile readWholeFile(const QString& path, qint64 limit) { return readFile(path, limit, true); }

WholeFile readFileStart(const QString& path, qint64 count) { return readFile(path, count, false); }

bool openRegularFile(QFile& file, const QString& path) {
#ifdef Q_OS_UNIX
    const int fd = openWithoutWaiting(path);
    if (fd < 0) return false;
    if (!isRegular(fd) || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
#else
    if (!QFileInfo(path).isFile()) return false;
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly);
#endif
}

}  // namespace orvane::files
