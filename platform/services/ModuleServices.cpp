#include "services/ModuleServices.h"

#include "modules/ProgramModules.h"

namespace orvane::services {

MailResult ModuleMail::send(const MailAccount& account, const MailMessage& message) {
    Mail* mail = nullptr;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (shutDown_) return {false, QStringLiteral("the program ended the transfer"), MailFailure::Cancelled};
        if (!mail_) mail_.reset(modules::createFromModule<Mail>(QStringLiteral("orvane_mail"), "orvaneCreateMail"));
        mail = mail_.get();
    }
    if (!mail) return {false, QStringLiteral("the mail module cannot be loaded")};
    return mail->send(account, message);
}

void ModuleMail::shutDown() {
    const std::lock_guard<std::mutex> lock(mutex_);
    shutDown_ = true;
    if (mail_) mail_->shutDown();
}

void ModuleSound::play(const QString& file) {
    if (file.isEmpty()) return;
    if (!tried_) {
        tried_ = true;
        sound_.reset(modules::createFromModule<Sound>(QStringLiteral("orvane_sound"), "orvaneCreateSound"));
    }
    if (sound_) sound_->play(file);
}

}  // namespace orvane::services
