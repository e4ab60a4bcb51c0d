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
// Removed when the object ends unless setAutoRemove(false) was called, as after its rename.
class TemporaryFile : public QFile {
public:
    explicit TemporaryFile(const QString& target,
                           Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ~TemporaryFile() override;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool open();
    void setAutoRemove(bool remove) { autoRemove_ = remove; }

private:
    QString target_;
    Permissions permissions_;
    bool autoRemove_ = true;
    int inUse_ = -1;
};

// Removes the temporary files of the target's atomic writes that no live writer holds. False when
// one of them cannot be removed.
bool removeLeftoversOf(const QString& target);

// The same for the temporary files of every target in the folder (not in its subfolders).
bool removeLeftoversIn(const QString& folder);

// Removes the lock files (see FileLock) in the folder that no live holder keeps: a holder killed
// while it held one leaves it behind. Only for the program's own folders, where every "*.lock" is
// a lock file.
bool removeUnheldLocksIn(const QString& folder);

}  // namespace orvane::files
