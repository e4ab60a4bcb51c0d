#pragma once

#include "services/Mail.h"

#include <QDateTime>
#include <mutex>
#include <set>

namespace orvane::services {

// Mail over SMTP with libcurl: STARTTLS required unless the server is on the loopback address.
class CurlMail : public Mail {
public:
    MailResult send(const MailAccount& account, const MailMessage& message) override;
    void shutDown() override;

    // The sockets of the sends under way, opened and closed for the mail library. Shutting one
    // down ends its transfer at once: the library's wait on it wakes, and no goodbye to the
    // server is waited for.
    int openSocket(int family, int type, int protocol);
    void closeSocket(int socket);

private:
    std::mutex mutex_;
    bool shutDown_ = false;
    std::set<int> sockets_;
};

// The message as it goes on the wire: headers and a base64 UTF-8 body, CR LF line ends.
QByteArray composeMail(const MailAccount& account, const MailMessage& message, const QDateTime& date);

// True for a text usable as an address in a header: local@domain without blanks, controls or
// the characters that would end or split the field.
bool isPlainMailAddress(const QString& address);

}  // namespace orvane::services
