// The entry of the mail module, which the program loads at its first mail.

#include "services/linux/CurlMail.h"

extern "C" Q_DECL_EXPORT orvane::services::Mail* orvaneCreateMail() { return new orvane::services::CurlMail; }
