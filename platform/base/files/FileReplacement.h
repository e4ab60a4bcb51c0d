#pragma once

#include "files/TemporaryFiles.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace orvane::files {

// The new content of a file, written to a temporary file beside it and put in its place by one
// rename: a reader or a crash sees the old file or the whole new one, never a part. Until commit
// the target is untouched, so the new content can be checked at temporaryPath() first. An
// uncommitted temporary file is removed, and so is what earlier writes of the same target left
// when their process ended halfway. The content gets the given permissions (less the umask), or
// where asked and the target exists, the mode of the file it replaces.
class FileReplacement {
public:
    enum class ExistingMode { Replaced, Kept };

    explicit FileReplacement(const QString& target,
                             QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner,
                             ExistingMode existingMode = ExistingMode::Replaced);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Writes and flushes the whole content to disk; false when any part of it cannot be written, or
    // a folder stands in the target's place.
    bool write(const QByteArray& bytes);
    QString temporaryPath() const;
    // Renames the written content over the target (a link of that name is replaced, not followed).
    bool commit();

private:
    QString target_;
    QFileDevice::Permissions permissions_;
    ExistingMode existingMode_;
    std::unique_ptr<TemporaryFile> temporary_;
    bool written_ = false;
};

// Renames a file over another in one step: the other is replaced, never missing in between (a link
// of that name is replaced, not followed).
bool renameOver(const QString& from, const QString& to);

// Replaces a file's whole content atomically as an editor saves it: through a link, the file it
// leads to; a file whose mode forbids writing, or a folder, stays and the save fails. A new file is
// readable by all, as the umask allows.
bool saveAtomically(const QString& file, const QByteArray& bytes);

}  // namespace orvane::files
