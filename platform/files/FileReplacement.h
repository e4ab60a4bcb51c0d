#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryFile>

namespace orvane::files {

// The new content of a file, written to a temporary file beside it (readable and writable by its
// owner only) and put in its place by one rename: a reader or a crash sees the old file or the
// whole new one, never a part. Until commit the target is untouched, so the new content can be
// checked at temporaryPath() first. An uncommitted temporary file is removed.
class FileReplacement {
public:
    explicit FileReplacement(const QString& target);
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Writes and flushes the whole content to disk; false when any part of it cannot be written.
    bool write(const QByteArray& bytes);
    QString temporaryPath() const { return temporary_.fileName(); }
    // Renames the written content over the target (a link of that name is replaced, not followed).
    bool commit();

private:
    QString target_;
    QTemporaryFile temporary_;
    bool written_ = false;
};

}  // namespace orvane::files
