#pragma once

#include <QFile>
#include <QString>
#include <optional>

#ifdef Q_OS_LINUX
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace orvane::testing {

// While it lives, the calling thread obeys file permissions as any user does. Tests run as root in
// CI, and root reads and writes files and folders whatever their permissions say: the thread gives
// up the capabilities that override them, and takes back at the end what it had.
class PermissionsObeyed {
public:
    PermissionsObeyed() { setOverrides(false); }
    ~PermissionsObeyed() { setOverrides(true); }
    PermissionsObeyed(const PermissionsObeyed&) = delete;
    PermissionsObeyed& operator=(const PermissionsObeyed&) = delete;

private:
    void setOverrides(bool on) {
#ifdef Q_OS_LINUX
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
        if (syscall(SYS_capget, &header, data) != 0) return;
        const __u32 bits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        if (on)
            data[0].effective |= data[0].permitted & hadOverrides_;
        else {
            hadOverrides_ = data[0].effective & bits;
            data[0].effective &= ~bits;
        }
        syscall(SYS_capset, &header, data);
#else
        (void)on;
#endif
    }

    unsigned hadOverrides_ = 0;
};

// Makes a folder read-only while it lives, for root too.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path) : path_(path), original_(QFile::permissions(path)) {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                        QFile::ReadOther | QFile::ExeOther);
        obeyed_.emplace();
    }
    ~ReadOnlyFolder() {
        obeyed_.reset();
        QFile::setPermissions(path_, original_);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    QString path_;
    QFile::Permissions original_;
    std::optional<PermissionsObeyed> obeyed_;
};

}  // namespace orvane::testing
