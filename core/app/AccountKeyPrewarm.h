#pragma once

#include <QString>
#include <thread>

namespace orvane::core {

// Derives the key of the account file in the program folder on a worker thread while the program
// sets itself up, so that the login window's first read of the file finds it in the protected
// file's key cache (or waits for it there) instead of deriving it on the user-interface thread.
// Needs no application object; the thread is joined when this object goes, on every way out of the
// program's entry.
class AccountKeyPrewarm {
public:
    explicit AccountKeyPrewarm(const QString& programFolder);
    ~AccountKeyPrewarm();
    AccountKeyPrewarm(const AccountKeyPrewarm&) = delete;
    AccountKeyPrewarm& operator=(const AccountKeyPrewarm&) = delete;

private:
    std::thread worker_;
};

}  // namespace orvane::core
