#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

namespace orvane::net {

enum class DownloadFailure {
    None,
    NotWebAddress,      // no address to fetch
    Unreachable,        // no connection, or the connection broke before any reply
    HttpStatus,         // the server answered with a status other than 2xx (404, 500 ...)
    Truncated,          // fewer (or more) bytes arrived than the server announced
    TooLarge,           // larger than the request allows
    TimedOut,           // nothing arrived for the request's idle time-out
    WriteFailed,        // the file could not be written in full (disk full, no permission)
    NoKey,              // no public key configured: nothing downloaded is installed
    MissingSignature,   // the signature beside the file is missing or malformed
    BadSignature,       // the signature does not match the statement and key
    SizeMismatch,       // the file that arrived is not as large as its statement says: cut short or another
    WrongContent,       // the file that arrived has the statement's size but not its hash
    StatementTooLarge,  // the statement beside the file is larger than any statement is
    OtherBuild,         // signed for the release, but made by another build than the rest of it
    InstallFailed,      // the verified file could not replace the old one
    InvalidAddress,     // the address is not an http or https address
    RedirectRefused,    // the server sent us elsewhere: to another scheme, or round in a loop
    Stalled,            // less than the request's least rate arrived over its stall window
    WrongProgram,       // signed, but for another program
    OlderVersion,       // signed, but older than the installed program
    OtherRelease,       // signed for another version than the rest of its release
};

// No download grows beyond this, whatever its request allows: the file is checked and installed by
// programs that must stay small.
constexpr qint64 MaxDownloadBytes = 256 * 1024 * 1024;

// What one download fetches, where it goes, and what it must find before anything is installed.
struct DownloadRequest {
    QString address;     // the file's http or https address
    QString targetFile;  // the local file that the download replaces

    // The signed statement that must describe the file; a download is installed only when all of
    // it matches.
    struct Statement {
        QString address;         // where the statement lies
        QByteArray publicKey;    // the key it must verify against
        QString signedName;      // the server's name of the file, e.g. "Orvane.exe"
        QString minimumVersion;  // the installed version it must not be older than; empty: any
        QString version;         // the version it must be signed as, for a file of a release; empty: any
    } statement;

    // A last look at the verified file before it takes its place: false refuses it (OtherBuild).
    std::function<bool(const QString& file)> accept;

    struct Limits {
        qint64 maxBytes = MaxDownloadBytes;            // never more than MaxDownloadBytes, whatever is asked
        std::chrono::milliseconds idleTimeout{20000};  // nothing arrived for this long: TimedOut
        // Less than stallBytesPerSecond on average over a stall window: Stalled.
        std::chrono::milliseconds stallWindow{30000};
        qint64 stallBytesPerSecond = 1024;
    } limits;
};

struct HttpGetResult;
// Why the fetch of a file's statement failed, or None when it arrived.
DownloadFailure statementFetchFailure(const HttpGetResult& result);

class DownloadJob;

// A downloader: holds at most one running download on Qt Network. The reply is written as it
// arrives, through a small buffer, to a new temporary file in the target's folder and hashed on
// the way; the file replaces the target (by rename, executable, together with its statement) only
// when it is complete and its statement verifies; on any failure the old file stays untouched.
// Signals come from the event loop of the thread that started the download, never from start().
class Downloader : public QObject {
    Q_OBJECT
public:
    explicit Downloader(QObject* parent = nullptr);
    ~Downloader() override;

    // Starts the download the request describes; a download still running is abandoned first.
    void start(const DownloadRequest& request);
    qint64 bytesReceived() const;
    // Bytes per second over the last second.
    qint64 currentSpeed() const;
    // Average bytes per second since the first byte; 0 before it.
    qint64 transferRate() const;
    bool running() const;
    DownloadFailure failure() const;
    int httpStatus() const;
    // 0 until the first start.
    int handle() const { return handle_; }
    // Abandons a running download: its temporary file goes, the old file stays, nothing is reported.
    void cancel();
    // Abandons a running download and releases the downloader.
    void dispose();

signals:
    // Bytes arrived, or the total became known; total is -1 until the server has said it or the
    // whole file has arrived.
    void progress(qint64 received, qint64 total);
    // The file is complete, verified and in place.
    void finished();
    // Nothing was installed; httpStatus is the server's status, 0 without a reply.
    void failed(orvane::net::DownloadFailure failure, int httpStatus);

private:
    std::unique_ptr<DownloadJob> job_;
    int handle_ = 0;
};

}  // namespace orvane::net
