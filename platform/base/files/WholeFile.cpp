#include "files/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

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
WholeFile readThroughQt(const QString& path, qint64 limit) {
    const QFileInfo info(path);
    if (!info.exists()) return {State::Missing, {}};
    if (!info.isFile() || info.size() > limit) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > limit) return {};
    return {State::Read, std::move(bytes)};
}

}  // namespace

WholeFile readWholeFile(const QString& path, qint64 limit) {
#ifdef Q_OS_UNIX
    if (path.startsWith(QLatin1Char(':'))) return readThroughQt(path, limit);
    // Without blocking, so a pipe in the file's place cannot hold the open up; the type is then
    // checked on what was opened, not on the name.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return {errno == ENOENT || errno == ENOTDIR ? State::Missing : State::Refused, {}};
    WholeFile whole;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= limit) {
        // Room for one byte more than the file held when it was looked at: a file that grew
        // meanwhile is read on, up to one byte past the limit.
        QByteArray bytes(qsizetype(status.st_size) + 1, Qt::Uninitialized);
        qsizetype done = 0;
        bool failed = false;
        for (;;) {
            if (done == bytes.size()) {
                if (done > limit) break;
                bytes.resize(qMin<qint64>(limit + 1, qint64(bytes.size()) * 2));
            }
            const ssize_t got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (got < 0 && errno == EINTR) continue;
            failed = got < 0;
            if (got <= 0) break;
            done += got;
        }
        if (!failed && done <= limit) {
            bytes.truncate(done);
            whole = {State::Read, std::move(bytes)};
        }
    }
    ::close(fd);
    return whole;
#else
    return readThroughQt(path, limit);
#endif
}

}  // namespace orvane::files
