#pragma once

#include "modules/ProgramModules.h"
#include "services/Mail.h"
#include "services/Sound.h"

#include <memory>
#include <mutex>

namespace orvane::services {

// Mail through the mail module (libcurl) of this build, loaded at the first mail. Without it, or
// with a module of another build, nothing is sent and the failure says so in the user's words.
class ModuleMail : public Mail {
public:
    MailResult send(const MailAccount& account, const MailMessage& message) override;
    void shutDown() override;

private:
    std::mutex mutex_;  // the module loads on the sending thread, the shutdown comes from another
    std::unique_ptr<Mail> mail_;
    bool shutDown_ = false;
    modules::ModuleState state_ = modules::ModuleState::Missing;
};

// Sound through the sound module (Qt Multimedia) of this build, loaded at the first sound. Without
// it, or with a module of another build, nothing is heard, as without a sound device.
class ModuleSound : public Sound {
public:
    void play(const QString& file) override;
    QString unavailable() override;

private:
    void load();
    std::unique_ptr<Sound> sound_;
    modules::ModuleState state_ = modules::ModuleState::Missing;
    bool tried_ = false;
};

}  // namespace orvane::services
