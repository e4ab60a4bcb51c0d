/*
 * Names, creates, marks and sweeps the temporary files that sit beside atomic-write targets. A
 * TemporaryFile creates an unused random name and, on Unix, holds a flock on a duplicated
 * descriptor until it ends. The sweeps remove a candidate only when they can take that lock
 * themselves and the name still leads to the file they opened.
 */
#include "files/TemporaryFiles.h"

#include "files/FileLock.h"
#include "files/OpenFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace orvane::files {

namespace {

const QString Mark = QStringLiteral(".tmp-");
constexpr int RandomDigits = 8;

// For "/d/a.ini" this is "/d/a.ini.tmp-" plus a 32-bit random value as eight zero-padded lowercase
// hex digits, such as "0000abcd".
QString newTemporaryName(const QString& target) {
    return target + Mark +
           QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), RandomDigits, 16, QLatin1Char('0'));
}

const QRegularExpression& anyTemporaryName() {
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral(".+%1[0-9a-f]{%2}").arg(QRegularExpression::escape(Mark)).arg(RandomDigits)));
    return pattern;
}

#ifdef Q_OS_UNIX
// Removes a temporary or lock file unless a live writer holds it; a link or anything but a regular
// file of that name is no writer's and stays.
bool removeUnlessInUse(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    // ENOENT means there is nothing to remove, and ELOOP from O_NOFOLLOW means a link, which
    // stays; both count as success.
    if (fd < 0) return errno == ENOENT || errno == ELOOP;
    struct stat status {};
    bool removed = true;
    // The lock fails while a live writer holds it, and namesOpenFile rules out a name swapped
    // since the open. A file that is kept still counts as success.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        namesOpenFile(name.constData(), fd)) {
        removed = ::unlink(name.constData()) == 0 || errno == ENOENT;
    }
    ::close(fd);
    return removed;
}
#else
bool removeUnlessInUse(const QString& path) { return !QFileInfo(path).isFile() || QFile::remove(path); }
#endif

bool removeLeftovers(const QDir& folder, const QString& targetName) {
    // The wildcard only narrows the listing: it also matches "a.ini.tmp-x", which isTemporaryName
    // then rejects.
    const QString wildcard = (targetName.isEmpty() ? QStringLiteral("*") : targetName) + Mark + QLatin1Char('*');
    bool removed = true;
    for (const QString& name : folder.entryList({wildcard}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (isTemporaryName(name, targetName)) removed = removeUnlessInUse(folder.filePath(name)) && removed;
    }
    return removed;
}

}  // namespace

bool isTemporaryName(const QString& name, const QString& targetName) {
    if (targetName.isEmpty()) return anyTemporaryName().match(name).hasMatch();
    // For "a.ini" a match has 5 + 5 + 8 = 18 characters.
    if (!name.startsWith(targetName + Mark) || name.size() != targetName.size() + Mark.size() + RandomDigits)
        return false;
    for (const QChar c : QStringView(name).right(RandomDigits)) {
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !(c >= QLatin1Char('a') && c <= QLatin1Char('f')))
            return false;
    }
    return true;
}

TemporaryFile::TemporaryFile(const QString& target, QFileDevice::Permissions permissions)
    : target_(QFileInfo(target).absoluteFilePath()), permissions_(permissions) {}

TemporaryFile::~TemporaryFile() {
    file_.close();
    // The file is removed before inUse_ closes, so its mark lasts until it is gone.
    if (autoRemove_ && !file_.fileName().isEmpty()) QFile::remove(file_.fileName());
#ifdef Q_OS_UNIX
    if (inUse_ >= 0) ::close(inUse_);
#endif
}

bool TemporaryFile::open() {
    if (file_.isOpen()) return true;
    // A name that another writer took, or that a sweep removed before it was marked, is given up for
    // a new one.
    for (int attempt = 0; attempt < 16; ++attempt) {
        file_.setFileName(newTemporaryName(target_));
        if (!file_.open(QIODevice::ReadWrite | QIODevice::NewOnly, permissions_)) {
            // NewOnly refuses an existing name, so only a clash retries; any other failure gives
            // up.
            if (QFileInfo::exists(file_.fileName())) continue;
            file_.setFileName(QString());
            return false;
        }
#ifdef Q_OS_UNIX
        // A descriptor of its own holds the mark, so that it outlives finish() until the rename.
        inUse_ = ::dup(file_.handle());
        if (inUse_ < 0) {
            file_.close();
            QFile::remove(file_.fileName());
            break;
        }
        // If a sweep removed the file before the lock, the name no longer matches and a new name
        // is tried.
        if (::flock(inUse_, LOCK_EX | LOCK_NB) == 0 &&
            namesOpenFile(QFile::encodeName(file_.fileName()).constData(), inUse_))
            return true;
        ::close(inUse_);
        inUse_ = -1;
        file_.close();
#else
        return true;
#endif
    }
    // After 16 clashes or a failed dup, the empty name keeps the destructor from removing
    // anything.
    file_.setFileName(QString());
    return false;
}

bool TemporaryFile::write(const char* data, qint64 size) {
    return file_.isOpen() && file_.write(data, size) == size && file_.flush();
}

bool TemporaryFile::finish() {
    bool done = file_.isOpen() && file_.flush();
#ifdef Q_OS_UNIX
    // flush only hands the data to the system; fsync puts it on disk before a rename can expose
    // it.
    done = done && ::fsync(file_.handle()) == 0;
#endif
    file_.close();
    return done;
}

bool removeLeftoversOf(const QString& target) {
    const QFileInfo info(target);
    return removeLeftovers(info.absoluteDir(), info.fileName());
}

bool removeLeftoversIn(const QString& folder) { return removeLeftovers(QDir(folder), QString()); }

bool removeUnheldLocksIn(const QString& folder) {
    const QDir dir(folder);
    bool removed = true;
    for (const QString& name :
         dir.entryList({lockFileOf(QStringLiteral("*"))}, QDir::Files | QDir::Hidden | QDir::System))
        removed = removeUnlessInUse(dir.filePath(name)) && removed;
    return removed;
}

bool removeUnheldLockOf(const QString& file) { return removeUnlessInUse(lockFileOf(file)); }

}  // namespace orvane::files
