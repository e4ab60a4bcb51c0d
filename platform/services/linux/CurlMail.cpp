/*
 * Sends one plain-text mail over SMTP with libcurl. composeMail builds the whole message in
 * memory, with encoded headers and a base64 UTF-8 body. send feeds that message to curl through
 * readUpload and maps curl's result onto MailFailure. Sockets are opened and closed through
 * CurlMail, so shutDown, called from another thread, can shut every open one under mutex_ and make
 * the transfer fail at once. The shared shutDown_ flag then turns that failure into Cancelled and
 * refuses any new socket.
 */
#include "services/linux/CurlMail.h"

#include <curl/curl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QHostAddress>
#include <QRegularExpression>
#include <QUrl>
#include <cstring>
#include <mutex>

namespace orvane::services {

namespace {

// A header value from user input: line breaks and other controls become blanks.
QString oneLine(const QString& text) {
    QString line = text;
    // Other_Control covers the C0 and C1 controls, including CR, LF and tab. The two Unicode
    // separators are not in that category, so they are checked by name. Replacing rather than
    // removing keeps words apart: "a\r\nb" becomes "a  b".
    for (QChar& c : line) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return line;
}

bool isPrintableAscii(const QString& text) {
    for (QChar c : text) {
        // Tab and DEL fail this test too, so any text holding them is encoded.
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
    }
    return true;
}

// RFC 2047 encoded words of at most 45 bytes of text each, on folded lines, so that no header
// line grows beyond what servers accept however long the text.
QByteArray encodedWords(const QString& line) {
    QList<QByteArray> words;
    QByteArray chunk;
    for (qsizetype i = 0; i < line.size();) {
        // A surrogate pair is taken whole so that a chunk boundary never splits a character; a
        // lone high surrogate at the end goes alone.
        const qsizetype length = line[i].isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
        const QByteArray character = line.mid(i, length).toUtf8();
        // 45 bytes base64-encode to 60 characters, so with "=?UTF-8?B?" and "?=" each word is 72
        // characters long. Starting a new chunk before the character that would overflow keeps
        // UTF-8 sequences whole. For example, fifteen 3-byte Chinese characters fill 45 bytes
        // exactly, and the sixteenth starts the next word.
        if (chunk.size() + character.size() > 45) {
            words.append(chunk);
            chunk.clear();
        }
        chunk += character;
        i += length;
    }
    words.append(chunk);
    QByteArray encoded;
    for (const QByteArray& word : words) {
        // Each later word starts a folded line: CRLF followed by a blank continues the same
        // header.
        if (!encoded.isEmpty()) encoded += "\r\n ";
        encoded += "=?UTF-8?B?" + word.toBase64() + "?=";
    }
    return encoded;
}

// Short printable ASCII goes as it is; anything else as encoded words.
bool needsEncoding(const QString& line) { return line.size() > 60 || !isPrintableAscii(line); }

QByteArray headerText(const QString& text) {
    const QString line = oneLine(text);
    // toLatin1 is exact here because needsEncoding lets only printable ASCII through.
    return needsEncoding(line) ? encodedWords(line) : line.toLatin1();
}

// A display name: a quoted string when plain (so an address-like name stays a name), else
// encoded words.
QByteArray displayName(const QString& text) {
    const QString line = oneLine(text);
    if (needsEncoding(line)) return encodedWords(line);
    QByteArray quoted = line.toLatin1();
    // Backslash and quote are escaped so the name cannot end the quoted string early: a"b becomes
    // "a\"b".
    quoted.replace("\\", "\\\\").replace("\"", "\\\"");
    return "\"" + quoted + "\"";
}

QByteArray base64Lines(const QByteArray& data) {
    const QByteArray encoded = data.toBase64();
    QByteArray lines;
    // Splits the base64 body into lines of 76 characters, each ending in CRLF. For example, 100
    // bytes give 136 characters: one line of 76 and one of 60.
    for (qsizetype i = 0; i < encoded.size(); i += 76) lines += encoded.mid(i, 76) + "\r\n";
    return lines;
}

bool isLoopback(const QString& host) {
    // Only the name localhost and literal loopback addresses count. Any other name, even one that
    // resolves to loopback, still requires TLS.
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

struct Upload {
    QByteArray data;
    qsizetype offset = 0;
};

// Copies as much of the rest of the mail as fits curl's buffer and advances offset. Returning 0
// once everything is sent tells curl the upload is over.
size_t readUpload(char* buffer, size_t size, size_t count, void* userData) {
    auto* upload = static_cast<Upload*>(userData);
    const size_t room = size * count;
    const size_t left = static_cast<size_t>(upload->data.size() - upload->offset);
    const size_t n = left < room ? left : room;
    std::memcpy(buffer, upload->data.constData() + upload->offset, n);
    upload->offset += static_cast<qsizetype>(n);
    return n;
}

void initCurlOnce() {
    static std::once_flag once;
    // curl_global_init must run before the first easy handle. call_once makes concurrent first
    // sends wait for a single initialisation.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The library's code and the server's last reply code (0 when none came).
MailFailure failureOf(CURLcode code, long reply) {
    if (code == CURLE_OK) return MailFailure::None;
    if (code == CURLE_LOGIN_DENIED || code == CURLE_AUTH_ERROR) return MailFailure::LoginRefused;
    // A refused MAIL FROM, RCPT TO or DATA, or a refusal after the mail's text was sent.
    if (reply >= 400) return MailFailure::MailRefused;
    // These transport failures count as an unreachable server only when no refusal reply came.
    // They include a failed or refused TLS upgrade.
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_USE_SSL_FAILED:
        case CURLE_SEND_ERROR:
        case CURLE_WEIRD_SERVER_REPLY:
            return MailFailure::Unreachable;
        default:
            return MailFailure::Other;
    }
}

// curl's socket callbacks get this CurlMail through OPENSOCKETDATA and CLOSESOCKETDATA, so the
// instance sees every socket its transfers open.
curl_socket_t openSocketFor(void* mail, curlsocktype, curl_sockaddr* address) {
    return static_cast<CurlMail*>(mail)->openSocket(address->family, address->socktype, address->protocol);
}

int closeSocketFor(void* mail, curl_socket_t socket) {
    static_cast<CurlMail*>(mail)->closeSocket(socket);
    return 0;
}

}  // namespace

bool isPlainMailAddress(const QString& address) {
    // Anchored at the true end: "$" would also match before a final line feed, which must never
    // reach a header.
    static const QRegularExpression plain(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9.-]+")));
    // Blanks, angle brackets, line breaks and non-ASCII characters all fail the pattern, so none
    // of them can reach a header or an SMTP command.
    return address.size() <= 254 && plain.match(address).hasMatch();
}

QByteArray composeMail(const MailAccount& account, const MailMessage& message, const QDateTime& date) {
    QByteArray mail;
    // Qt's RFC 2822 date text is ASCII, so toLatin1 loses nothing.
    mail += "Date: " + date.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    mail += "From: ";
    // A name made only of blanks or controls is left out, and From then carries the bare address.
    if (!oneLine(message.fromName).trimmed().isEmpty()) mail += displayName(message.fromName) + " ";
    mail += "<" + account.address.toLatin1() + ">\r\n";
    // The recipient and the account address go in unencoded, which is why send checks both with
    // isPlainMailAddress before composing.
    mail += "To: <" + message.to.toLatin1() + ">\r\n";
    // A replyTo that is empty or not plain is dropped without notice rather than encoded.
    if (isPlainMailAddress(message.replyTo)) mail += "Reply-To: <" + message.replyTo.toLatin1() + ">\r\n";
    mail += "Subject: " + headerText(message.subject) + "\r\n";
    mail += "MIME-Version: 1.0\r\n";
    mail += "Content-Type: text/plain; charset=UTF-8\r\n";
    mail += "Content-Transfer-Encoding: base64\r\n";
    mail += "\r\n";
    // The body is base64 whatever it holds, so lone dots or line breaks in it cannot end the SMTP
    // data or add headers.
    mail += base64Lines(message.body.toUtf8());
    return mail;
}

MailResult CurlMail::send(const MailAccount& account, const MailMessage& message) {
    MailResult result;
    // These addresses are checked before any curl work, so a bad address costs no connection. The
    // result counts as MailRefused, the same as a server refusing it.
    if (!isPlainMailAddress(account.address) || !isPlainMailAddress(message.to)) {
        result.error = QStringLiteral("the account or recipient address is not a plain address");
        result.failure = MailFailure::MailRefused;
        return result;
    }
    initCurlOnce();
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = QStringLiteral("the mail library could not start");
        return result;
    }

    const bool loopback = isLoopback(account.server);
    QUrl url;
    // Port 465 gets smtps, with TLS from the first byte. Any other port starts in plain text and
    // upgrades through STARTTLS, as CURLOPT_USE_SSL demands below.
    url.setScheme(account.port == 465 ? QStringLiteral("smtps") : QStringLiteral("smtp"));
    url.setHost(account.server);
    url.setPort(account.port);
    const QByteArray urlText = url.toEncoded();
    const QByteArray login = account.login.toUtf8();
    const QByteArray password = account.password.toUtf8();
    const QByteArray from = "<" + account.address.toLatin1() + ">";
    // upload and recipients are read during curl_easy_perform, so they stay on this frame until
    // after it returns.
    Upload upload{composeMail(account, message, QDateTime::currentDateTime()), 0};
    curl_slist* recipients = curl_slist_append(nullptr, ("<" + message.to.toLatin1() + ">").constData());

    curl_easy_setopt(curl, CURLOPT_URL, urlText.constData());
    curl_easy_setopt(curl, CURLOPT_USERNAME, login.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    // CURLUSESSL_ALL fails the transfer when TLS cannot be set up. Towards loopback,
    // CURLUSESSL_TRY falls back to plain text instead.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(loopback ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    // This limits the whole transfer, not just the connection. A value of 0 would mean no limit in
    // curl.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(account.timeoutSeconds));
    // NOSIGNAL keeps curl from using signals for its timeouts, since it runs off the interface
    // thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);

    // Routing socket creation and closing through this object lets shutDown find the transfer's
    // sockets.
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, openSocketFor);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, closeSocketFor);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, this);

    const CURLcode code = curl_easy_perform(curl);
    bool cancelled = false;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // After shutDown, any failure is reported as the cancellation, whatever code curl gives. A
        // transfer that completed before the shutdown still counts as accepted.
        cancelled = shutDown_ && code != CURLE_OK;
    }
    if (cancelled) {
        result.failure = MailFailure::Cancelled;
        result.error = QStringLiteral("the program ended the transfer");
    } else {
        result.accepted = code == CURLE_OK;
        long reply = 0;
        // reply stays 0 when the server never answered, and failureOf reads 0 as no refusal.
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply);
        result.failure = failureOf(code, reply);
        if (!result.accepted) result.error = QString::fromUtf8(curl_easy_strerror(code));
    }

    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    return result;
}

int CurlMail::openSocket(int family, int type, int protocol) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // After shutDown, curl cannot open a new connection, so no later transfer gets through.
    if (shutDown_) return CURL_SOCKET_BAD;
    // SOCK_CLOEXEC keeps the socket out of programs that this process starts.
    const int socket = ::socket(family, type | SOCK_CLOEXEC, protocol);
    // Only sockets that opened are tracked. A failed socket call returns -1, which curl takes as a
    // bad socket.
    if (socket >= 0) sockets_.insert(socket);
    return socket;
}

void CurlMail::closeSocket(int socket) {
    {
        // The socket is removed from the set before it is closed, so shutDown never acts on a
        // number that is already closed and could be reused.
        const std::lock_guard<std::mutex> lock(mutex_);
        sockets_.erase(socket);
    }
    ::close(socket);
}

void CurlMail::shutDown() {
    const std::lock_guard<std::mutex> lock(mutex_);
    shutDown_ = true;
    // Uses shutdown rather than close: curl still owns each descriptor and closes it through
    // closeSocket, while its blocked reads and writes fail at once.
    for (int socket : sockets_) ::shutdown(socket, SHUT_RDWR);
}

}  // namespace orvane::services
