// The entry of the mail module, which the program loads at its first mail.

#include "modules/ModuleBuildMark.h"
#include "services/linux/CurlMail.h"

ORVANE_MODULE_BUILD_MARK

extern "C" Q_DECL_EXPORT orvane::services::Mail* orvaneCreateMail() { return new orvane::services::CurlMail; }
