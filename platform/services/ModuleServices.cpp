#include "services/ModuleServices.h"

namespace orvane::services {

MailResult ModuleMail::send(const MailAccount& account, const MailMessage& message) {
    Mail* mail = nullptr;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (shutDown_) return {false, QStringLiteral("the program ended the transfer"), MailFailure::Cancelled};
        if (!mail_)
            mail_.reset(modules::createFromModule<Mail>(QStringLiteral("orvane_mail"), "orvaneCreateMail", state_));
        mail = mail_.get();
    }
    if (!mail) return {false, modules::refusalText(state_, QStringLiteral("邮件模块")), MailFailure::NoMailModule};
    return mail->send(account, message);
}

void ModuleMail::shutDown() {
    const std::lock_guard<std::mutex> lock(mutex_);
    shutDown_ = true;
    if (mail_) mail_->shutDown();
}

void ModuleSound::load() {
    if (tried_) return;
    tried_ = true;
    sound_.reset(modules::createFromModule<Sound>(QStringLiteral("orvane_sound"), "orvaneCreateSound", state_));
}

void ModuleSound::play(const QString& file) {
    if (file.isEmpty()) return;
    load();
    if (sound_) sound_->play(file);
}

QString ModuleSound::unavailable() {
    load();
    return sound_ ? QString() : modules::refusalText(state_, QStringLiteral("声音模块"));
}

}  // namespace orvane::services
