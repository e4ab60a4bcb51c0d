#pragma once

#include <QFile>
#include <QString>

namespace orvane::files {

// Every atomic write puts its new content into a temporary file beside its target, named
// "<target's name>.tmp-" and eight random lowercase hexadecimal digits, and renames it over the
// target. While its writer lives the temporary file is marked as in use (on Unix an advisory lock
// on it that ends with its process), so a sweep removes only what writers that ended early left.

// Whether name is such a temporary file's name: of the target named targetName, or of any target
// when targetName is empty.
bool isTemporaryName(const QString& name, const QString& targetName = {});

// A new temporary file for target, made and opened for reading and writing by open(). Its name is
// new (never an existing file or link); permissions are applied at its creation (less the umask).
// Removed when the object ends unless keep() was called, as after its rename. It offers only what
// a writer needs, so that no caller can open it under another name or without its mark.
class TemporaryFile {
public:
    explicit TemporaryFile(const QString& target,
                           QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool open();
    // Appends the bytes; true only when every one of them reached the file (a write that fails on a
    // full disk or at the size limit fails here, not at the end).
    bool write(const char* data, qint64 size);
    bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    qint64 size() const { return file_.size(); }
    bool setPermissions(QFileDevice::Permissions permissions) { return file_.setPermissions(permissions); }
    // Puts the content on the disk and closes the file, ready for its rename; false on any failure.
    bool finish();
    QString fileName() const { return file_.fileName(); }
    // The file took its target's place: it stays when this object ends.
    void keep() { autoRemove_ = false; }

private:
    QFile file_;
    QString target_;
    QFileDevice::Permissions permissions_;
    bool autoRemove_ = true;
    int inUse_ = -1;
};

// Removes the temporary files of the target's atomic writes that no live writer holds. False when
// one of them cannot be removed.
bool removeLeftoversOf(const QString& target);

// The same for the temporary files of every target in the folder (not in its subfolders).
bool removeLeftoversIn(const QString& folder);

// Removes the lock files (see FileLock) in the folder that no live holder keeps: a holder killed
// while it held one leaves it behind. Only for a folder where every "*.lock" is a lock file.
bool removeUnheldLocksIn(const QString& folder);

// The same for the lock file of one file.
bool removeUnheldLockOf(const QString& file);

}  // namespace orvane::files
