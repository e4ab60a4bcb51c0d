#pragma once

#include "services/Mail.h"

namespace orvane::services {

// Mail over SMTP with libcurl: STARTTLS required unless the server is on the loopback address.
class CurlMail : public Mail {
public:
    MailResult send(const MailAccount& account, const MailMessage& message) override;
};

}  // namespace orvane::services
