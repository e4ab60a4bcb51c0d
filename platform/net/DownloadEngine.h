#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace orvane::net {

// Events a download reports to its task's status routine.
enum DownloadEvent {
    TotalSizeKnown = 3,  // third argument: the total size in bytes
    Finished = 4,        // the file is complete, verified and in place
    Failed = 5,          // second argument: the DownloadFailure, third: the HTTP status (or 0)
};

enum class DownloadFailure {
    None,
    NotWebAddress,     // no address to fetch
    Unreachable,       // no connection, or the connection broke before any reply
    HttpStatus,        // the server answered with a status other than 2xx (404, 500 ...)
    Truncated,         // fewer (or more) bytes arrived than the server announced
    TooLarge,          // larger than the task allows
    TimedOut,          // nothing arrived for the task's idle time
    WriteFailed,       // the file could not be written in full (disk full, no permission)
    NoKey,             // no public key configured: nothing downloaded is installed
    MissingSignature,  // the signature beside the file is missing or malformed
    BadSignature,      // the signature does not match, or the file is not the one it describes
    InstallFailed,     // the verified file could not replace the old one
    InvalidAddress,    // the address is not an http or https address
    RedirectRefused,   // the server sent us elsewhere: to another scheme, or round in a loop
    Stalled,           // less than the task's least rate arrived over its stall window
    WrongProgram,      // signed, but for another program
    OlderVersion,      // signed, but older than the installed program
};

// No download grows beyond this, whatever its task allows: the file is checked and installed by
// programs that must stay small.
constexpr qint64 MaxDownloadBytes = 256 * 1024 * 1024;

// The download engine's task record. The numbered settings keep the values the download window
// writes; the engine uses 24 as the largest size accepted (never more than MaxDownloadBytes) and 36
// as the idle time-out in milliseconds. The fields after them are ours: where the signed statement
// of the file lies, the key it must verify against, the name it must be signed for and the
// installed version it must not be older than. A download is installed only when all match.
struct DownloadTask {
    int setting0 = 1;
    QString address;
    QString localFile;
    QString loginName = QStringLiteral("anonymous");
    QString loginPassword = QStringLiteral("guest1@orvane.org");  // 17 characters, mail-address form
    int setting20 = 1;
    int setting24 = 0;
    int setting28 = 20000;
    int setting32 = 20000;
    int setting36 = 20000;
    int setting40 = 1000;
    int setting44 = 20480;
    int setting48 = 1024;
    std::function<void(int, const QString&, const QString&, int, int)> secondRoutine;
    std::function<int(int event, int, int, int, int)> statusRoutine;
    QString setting60;
    int setting64 = 1;
    QString extensionList = QStringLiteral(".exe|.rar|.zip|.gif|.jpg|.mp3|.rm");
    QString setting72;
    QString setting76;
    QString signatureAddress;
    QByteArray publicKey;
    QString signedName;        // the server's name of the file, e.g. "Orvane.exe"
    QString installedVersion;  // empty: any version is accepted
    // A download that receives less than stallBytesPerSecond on average over a stall window fails.
    int stallWindowMs = 30000;
    int stallBytesPerSecond = 1024;

    void release();
};

class DownloadJob;

// A downloader: holds at most one running download on Qt Network. The reply is written as it
// arrives, through a small buffer, to a new temporary file in the target's folder and hashed on
// the way; the file replaces the target (by rename, executable, together with its statement) only
// when it is complete and its statement verifies; on any failure the old file stays untouched.
// The status routine is called on the thread that started the download.
class Downloader {
public:
    Downloader();
    ~Downloader();
    Downloader(Downloader&&) noexcept;
    Downloader& operator=(Downloader&&) noexcept;

    // Starts the download the task describes; a download still running is abandoned first.
    void start(const DownloadTask& task);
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

private:
    std::unique_ptr<DownloadJob> job_;
    int handle_ = 0;
};

}  // namespace orvane::net
