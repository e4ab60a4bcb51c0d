// The mail module, which the program loads at its first mail.

#include "modules/ModuleBuildMark.h"
#include "services/linux/CurlMail.h"

#include <QObject>

class CurlMailModule : public QObject, public orvane::modules::MailModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ORVANE_MAIL_MODULE_IID "/" ORVANE_MODULE_BUILD)
    Q_INTERFACES(orvane::modules::MailModule)
public:
    orvane::services::Mail* createMail() override { return new orvane::services::CurlMail; }
};

#include "MailModule.moc"
