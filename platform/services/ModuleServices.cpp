/*
 * Loads the mail and sound modules from the running release folder on first use and passes calls
 * on to the Mail and Sound objects they create. When a load fails, state_ records why, and
 * refusalText turns that state and the module's file path into the user's message.
 */
#include "services/ModuleServices.h"

#include "modules/ModuleInterfaces.h"

namespace orvane::services {

namespace {

const QString MailModuleName = QStringLiteral("orvane_mail");
const QString SoundModuleName = QStringLiteral("orvane_sound");

}  // namespace

MailResult ModuleMail::send(const MailAccount& account, const MailMessage& message) {
    Mail* mail = nullptr;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // After shutDown, no module is loaded and no transfer begins, so the caller gets Cancelled
        // at once.
        if (shutDown_) return {false, QStringLiteral("the program ended the transfer"), MailFailure::Cancelled};
        if (!mail_) {
            auto* module =
                modules::moduleInterface<modules::MailModule>(modules::runningReleaseFolder(), MailModuleName, state_);
            // A failed load leaves mail_ empty, so the next send tries to load the module again.
            if (module) mail_.reset(module->createMail());
        }
        mail = mail_.get();
    }
    if (!mail)
        return {false,
                modules::refusalText(state_, QStringLiteral("邮件模块"),
                                     modules::moduleFile(modules::runningReleaseFolder(), MailModuleName)),
                MailFailure::NoMailModule};
    // This runs outside the lock so that shutDown can take it and end this transfer. mail_ is
    // never reset once it is set, so the pointer stays valid.
    return mail->send(account, message);
}

void ModuleMail::shutDown() {
    const std::lock_guard<std::mutex> lock(mutex_);
    shutDown_ = true;
    if (mail_) mail_->shutDown();
}

void ModuleSound::load() {
    // Unlike mail, a failed sound load is never retried, so every later sound stays silent.
    if (tried_) return;
    tried_ = true;
    auto* module =
        modules::moduleInterface<modules::SoundModule>(modules::runningReleaseFolder(), SoundModuleName, state_);
    if (module) sound_.reset(module->createSound());
}

void ModuleSound::play(const QString& file) {
    // An empty file returns before load, so it never triggers loading the module.
    if (file.isEmpty()) return;
    load();
    if (sound_) sound_->play(file);
}

QString ModuleSound::unavailable() {
    load();
    return sound_ ? sound_->unavailable()
                  : modules::refusalText(state_, QStringLiteral("声音模块"),
                                         modules::moduleFile(modules::runningReleaseFolder(), SoundModuleName));
}

}  // namespace orvane::services
