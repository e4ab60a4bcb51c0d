/*
 * Replaces a file by writing the new bytes to a TemporaryFile made for the target, then renaming
 * that file over the target. A FileReplacement takes one write followed by commit. saveAtomically
 * resolves symbolic links first and then runs both steps.
 */
#include "files/FileReplacement.h"

#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace orvane::files {

FileReplacement::FileReplacement(const QString& target, QFileDevice::Permissions permissions, ExistingMode existingMode)
    : target_(target), permissions_(permissions), existingMode_(existingMode) {}

FileReplacement::~FileReplacement() = default;

QString FileReplacement::temporaryPath() const { return temporary_ ? temporary_->fileName() : QString(); }

bool FileReplacement::write(const QByteArray& bytes) {
    // Only one write per replacement until commit: after a write, even a failed one, this refuses.
    if (written_ || temporary_) return false;
    const QFileInfo existing(target_);
    // A folder in the target's place would only fail the rename, after everything else was done.
    if (existing.isDir() && !existing.isSymLink()) return false;
    removeLeftoversOf(target_);
    temporary_ = std::make_unique<TemporaryFile>(target_, permissions_);
    if (!temporary_->open()) return false;
    // The flush is checked too: a buffered write that fails (disk full, size limit) fails there.
    bool ok = temporary_->write(bytes) && temporary_->finish();
    // With Kept, an existing regular target's permissions carry over to the new file; a symbolic
    // link's permissions are not read.
    if (ok && existingMode_ == ExistingMode::Kept && existing.exists() && !existing.isSymLink())
        ok = temporary_->setPermissions(existing.permissions());
    written_ = ok;
    return ok;
}

bool renameOver(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()),
                            error);
    return !error;
}

bool FileReplacement::commit() {
    // On a failed rename the temporary file and written_ stay, so commit can be tried again.
    if (!written_ || !renameOver(temporary_->fileName(), target_)) return false;
    temporary_->keep();
    temporary_.reset();
    written_ = false;
    return true;
}

bool saveAtomically(const QString& file, const QByteArray& bytes) {
    QFileInfo target(file);
    // Follows up to 40 links: a chain from a to b to file ends on file after two steps, while a
    // loop or a longer chain is still a link and fails below.
    for (int links = 0; target.isSymLink() && links < 40; ++links) target.setFile(target.symLinkTarget());
    if (target.isSymLink() || target.isDir() || (target.exists() && !target.isWritable())) return false;
    FileReplacement replacement(target.filePath(),
                                QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                    QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther,
                                FileReplacement::ExistingMode::Kept);
    return replacement.write(bytes) && replacement.commit();
}

}  // namespace orvane::files
