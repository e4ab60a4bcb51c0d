#pragma once

#include <sys/resource.h>
#include <csignal>

namespace orvane::testing {

// While it lives, no file of this process can grow (as when the disk is full); files stay
// readable. Works for root too, whom file permissions do not stop.
class FileWritesFail {
public:
    FileWritesFail() {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit none = saved_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FileWritesFail() { setrlimit(RLIMIT_FSIZE, &saved_); }
    FileWritesFail(const FileWritesFail&) = delete;
    FileWritesFail& operator=(const FileWritesFail&) = delete;

private:
    rlimit saved_{};
};

}  // namespace orvane::testing
