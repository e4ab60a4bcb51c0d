#pragma once

#include "services/Mail.h"
#include "services/Sound.h"

#include <memory>
#include <mutex>

namespace orvane::services {

// Mail through the mail module (libcurl), loaded at the first mail. Without the module nothing is
// sent and the failure says so.
class ModuleMail : public Mail {
public:
    MailResult send(const MailAccount& account, const MailMessage& message) override;
    void shutDown() override;

private:
    std::mutex mutex_;  // the module loads on the sending thread, the shutdown comes from another
    std::unique_ptr<Mail> mail_;
    bool shutDown_ = false;
};

// Sound through the sound module (Qt Multimedia), loaded at the first sound. Without the module
// nothing is heard, as without a sound device.
class ModuleSound : public Sound {
public:
    void play(const QString& file) override;

private:
    std::unique_ptr<Sound> sound_;
    bool tried_ = false;
};

}  // namespace orvane::services
