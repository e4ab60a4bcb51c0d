#pragma once

#include <QString>

namespace orvane::services {

// The account a mail is sent from: its server, its login and its own address, which is both the
// envelope sender and the From address, so the server never relays a sender it does not own.
struct MailAccount {
    QString server;
    int port = 25;
    QString login;
    QString password;  // never logged or shown
    QString address;
    int timeoutSeconds = 30;
};

// One plain-text mail. Every field may come from user input: header fields are cleaned of line
// breaks and encoded, and the body is sent as UTF-8 whatever it holds.
struct MailMessage {
    QString to;
    QString fromName;  // shown beside the account's address
    QString replyTo;   // used only when it is a plain address
    QString subject;
    QString body;
};

// Why a mail did not go.
enum class MailFailure {
    None,
    Unreachable,   // no connection to the server, or it stopped answering
    LoginRefused,  // the server refused the account's login
    MailRefused,   // the server refused the sender, the recipient or the mail itself
    Cancelled,     // the program ended the transfer
    NoMailModule,  // the mail module is missing or of another build: error tells the user
    Other,
};

struct MailResult {
    bool accepted = false;                     // the server took the mail for delivery
    QString error;                             // why not; never holds the password
    MailFailure failure = MailFailure::Other;  // None when accepted
};

// Sends mail through an SMTP server with a login. TLS is required except towards a server on the
// loopback address.
class Mail {
public:
    virtual ~Mail() = default;
    // Waits for the server: call it off the interface thread.
    virtual MailResult send(const MailAccount& account, const MailMessage& message) = 0;
    // The program is ending: every transfer ends at once (its send gives Cancelled), and so does
    // every later one. Callable from any thread.
    virtual void shutDown() = 0;
};

}  // namespace orvane::services
