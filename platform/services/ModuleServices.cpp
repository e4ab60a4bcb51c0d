#include "services/ModuleServices.h"

#include "modules/ProgramModules.h"

namespace orvane::services {

MailResult ModuleMail::send(const MailAccount& account, const MailMessage& message) {
    if (!mail_) mail_.reset(modules::createFromModule<Mail>(QStringLiteral("orvane_mail"), "orvaneCreateMail"));
    if (!mail_) return {false, QStringLiteral("the mail module cannot be loaded")};
    return mail_->send(account, message);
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
