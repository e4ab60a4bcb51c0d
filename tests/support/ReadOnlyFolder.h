#pragma once

#include <QFile>
#include <QString>

#ifdef Q_OS_LINUX
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace orvane::testing {

// Makes a folder read-only while it lives. Tests run as root in CI, and root writes into read-only
// folders anyway: the calling thread also gives up the capability that overrides file permissions,
// and takes it back at the end.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path) : path_(path), original_(QFile::permissions(path)) {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                        QFile::ReadOther | QFile::ExeOther);
        setOverride(false);
    }
    ~ReadOnlyFolder() {
        setOverride(true);
        QFile::setPermissions(path_, original_);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    void setOverride(bool on) {
#ifdef Q_OS_LINUX
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
        if (syscall(SYS_capget, &header, data) != 0) return;
        const __u32 bit = 1u << CAP_DAC_OVERRIDE;
        if (on)
            data[0].effective |= data[0].permitted & bit & hadOverride_;
        else {
            hadOverride_ = data[0].effective & bit;
            data[0].effective &= ~bit;
        }
        syscall(SYS_capset, &header, data);
#else
        (void)on;
#endif
    }

    QString path_;
    QFile::Permissions original_;
    unsigned hadOverride_ = 0;
};

}  // namespace orvane::testing
