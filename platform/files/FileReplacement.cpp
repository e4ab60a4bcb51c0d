/*
 * Replaces a file's content by writing once into a QTemporaryFile in the target's folder and
 * renaming it over the target. written_ records that a complete write succeeded, so commit refuses
 * to run before one and write refuses a second.
 */
#include "files/FileReplacement.h"

#include <QFileInfo>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace orvane::files {

FileReplacement::FileReplacement(const QString& target)
    : target_(target), temporary_(QFileInfo(target).absoluteFilePath() + QStringLiteral(".tmp-XXXXXX")) {}

bool FileReplacement::write(const QByteArray& bytes) {
    if (written_ || !temporary_.open()) return false;
    // The flush is checked too: a buffered write that fails (disk full, size limit) fails there.
    bool ok = temporary_.write(bytes) == bytes.size() && temporary_.flush();
#ifdef Q_OS_UNIX
    // On Unix the bytes reach the disk before any rename can expose them.
    ok = ok && ::fsync(temporary_.handle()) == 0;
#endif
    temporary_.close();
    written_ = ok;
    return ok;
}

bool FileReplacement::commit() {
    if (!written_) return false;
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(temporary_.fileName().toStdU16String()),
                            std::filesystem::path(target_.toStdU16String()), error);
    if (error) return false;
    temporary_.setAutoRemove(false);
    written_ = false;
    return true;
}

}  // namespace orvane::files
