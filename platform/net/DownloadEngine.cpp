/*
 * Runs one download at a time, from the GET request to installing the verified file. Downloader
 * owns a single DownloadJob, which streams a 2xx body into a temporary file, checks the announced
 * length and its own byte count, fetches the signature with httpGet and verifies it against the
 * task's public key. Only then does it store the .sig, rename the file over the target and report
 * Finished. Every failure goes through fail, which removes the temporary file and reports at most
 * once. Downloader's accessors read the job's counters.
 */
#include "net/DownloadEngine.h"

#include "files/FileReplacement.h"
#include "files/TemporaryFiles.h"
#include "net/HttpGet.h"
#include "signing/ReleaseSignature.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <limits>

namespace orvane::net {

// Assigning a fresh record puts every field back to its default.
void DownloadTask::release() { *this = DownloadTask{}; }

class DownloadJob : public QObject {
public:
    explicit DownloadJob(const DownloadTask& task);
    ~DownloadJob() override;
    void start();

    qint64 received = 0;
    bool running = false;
    DownloadFailure failure = DownloadFailure::None;
    int status = 0;

    qint64 currentSpeed() const;
    qint64 transferRate() const;

private:
    void onMetaData();
    void onReadyRead();
    void consume(const QByteArray& chunk);
    void onFinished();
    void fetchSignature();
    void install(const QByteArray& signature);
    void fail(DownloadFailure why);
    void report(int event, int a2, int a3);
    void sample();

    QUrl address_;
    QString target_;
    QUrl signatureAddress_;
    QByteArray publicKey_;
    qint64 maxBytes_ = std::numeric_limits<qint64>::max();
    int idleMs_ = 20000;
    std::function<int(int, int, int, int, int)> status_;

    QNetworkAccessManager manager_;
    QPointer<QNetworkReply> reply_;
    std::unique_ptr<files::TemporaryFile> part_;
    QTimer idle_;
    bool timedOut_ = false;
    bool sizeReported_ = false;
    qint64 total_ = -1;
    QElapsedTimer clock_;
    qint64 firstByteMs_ = -1;
    std::deque<std::pair<qint64, qint64>> samples_;  // (ms, received) over the last second
};

DownloadJob::DownloadJob(const DownloadTask& task)
    : address_(task.address),
      target_(task.localFile),
      signatureAddress_(task.signatureAddress),
      publicKey_(task.publicKey),
      status_(task.statusRoutine) {
    // Zero or negative settings keep the defaults: no size limit and a 20000 ms idle time.
    if (task.setting24 > 0) maxBytes_ = task.setting24;
    if (task.setting36 > 0) idleMs_ = task.setting36;
    idle_.setSingleShot(true);
    // Sets timedOut_ before the abort, so the finished handling the abort leads to reports
    // TimedOut rather than a network error.
    connect(&idle_, &QTimer::timeout, this, [this] {
        timedOut_ = true;
        if (reply_) reply_->abort();
    });
}

// Clears the routine and disconnects before aborting, so the abort cannot call back into a job
// that is being destroyed.
DownloadJob::~DownloadJob() {
    status_ = nullptr;
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
}

void DownloadJob::start() {
    running = true;
    clock_.start();
    if (!isWebAddress(address_) || target_.isEmpty()) {
        // Deferring the failure lets start return, and Downloader::start finish, before the status
        // routine hears of it.
        QTimer::singleShot(0, this, [this] { fail(DownloadFailure::NotWebAddress); });
        return;
    }
    const QFileInfo target(target_);
    part_ = std::make_unique<files::TemporaryFile>(target.absoluteFilePath());
    if (!part_->open()) {
        QTimer::singleShot(0, this, [this] { fail(DownloadFailure::WriteFailed); });
        return;
    }
    QNetworkRequest request(address_);
    // Refuses redirects that lower safety, such as https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    reply_ = manager_.get(request);
    connect(reply_, &QNetworkReply::metaDataChanged, this, [this] { onMetaData(); });
    connect(reply_, &QNetworkReply::readyRead, this, [this] { onReadyRead(); });
    connect(reply_, &QNetworkReply::finished, this, [this] { onFinished(); });
    idle_.start(idleMs_);
}

void DownloadJob::onMetaData() {
    status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    // A non-2xx status or a missing length leaves total_ at -1, so the size is only settled when
    // the reply finishes.
    if (status < 200 || status > 299 || !length.isValid()) return;
    total_ = length.toLongLong();
    if (total_ > maxBytes_) {
        fail(DownloadFailure::TooLarge);
        return;
    }
    if (!sizeReported_ && total_ > 0) {
        sizeReported_ = true;
        // Clamped because the routine takes an int: a 3 GiB total is reported as 2147483647.
        report(TotalSizeKnown, 0, static_cast<int>(qMin<qint64>(total_, std::numeric_limits<int>::max())));
    }
}

void DownloadJob::onReadyRead() {
    idle_.start(idleMs_);
    consume(reply_->readAll());
}

void DownloadJob::consume(const QByteArray& chunk) {
    if (chunk.isEmpty()) return;
    if (status < 200 || status > 299) return;  // an error page is not the file
    if (firstByteMs_ < 0) firstByteMs_ = clock_.elapsed();
    received += chunk.size();
    sample();
    // Counted before writing, so a chunk that goes past the limit is never written.
    if (received > maxBytes_) {
        fail(DownloadFailure::TooLarge);
        return;
    }
    if (part_->write(chunk) != chunk.size() || !part_->flush()) fail(DownloadFailure::WriteFailed);
}

void DownloadJob::onFinished() {
    idle_.stop();
    // Finished can arrive with unread data, which is drained first; that drain may itself fail the
    // job, hence the second check on running.
    if (running && reply_->isOpen()) consume(reply_->readAll());
    if (!running) return;
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    // deleteLater keeps the reply alive for the error() reads below.
    reply->deleteLater();
    if (timedOut_) return fail(DownloadFailure::TimedOut);
    if (status == 0) return fail(DownloadFailure::Unreachable);
    if (status < 200 || status > 299) return fail(DownloadFailure::HttpStatus);
    // A network error only counts as Unreachable when no length was announced. A
    // RemoteHostClosedError without a length passes here but ends as Truncated on the next check.
    if (reply->error() != QNetworkReply::NoError && reply->error() != QNetworkReply::RemoteHostClosedError &&
        total_ < 0)
        return fail(DownloadFailure::Unreachable);
    if ((total_ >= 0 && received != total_) || reply->error() != QNetworkReply::NoError)
        return fail(DownloadFailure::Truncated);
    // Catches writes that were counted but never reached the file.
    if (!part_->flush() || part_->size() != received) return fail(DownloadFailure::WriteFailed);
    // An empty reply is no program; its total of 0 would also never let the window finish.
    if (received == 0) return fail(DownloadFailure::Truncated);
    if (!sizeReported_) {
        total_ = received;
        sizeReported_ = true;
        report(TotalSizeKnown, 0, static_cast<int>(qMin<qint64>(total_, std::numeric_limits<int>::max())));
    }
    // The key length is checked before any signature is fetched.
    if (publicKey_.size() != signing::PublicKeyBytes) return fail(DownloadFailure::NoKey);
    fetchSignature();
}

void DownloadJob::fetchSignature() {
    HttpGetOptions options;
    options.timeoutMs = idleMs_;
    options.maxBytes = 4096;
    httpGet(signatureAddress_, options, this, [this](const HttpGetResult& result) {
        if (!result.ok)
            return fail(result.status == 0 ? DownloadFailure::Unreachable : DownloadFailure::MissingSignature);
        install(result.body);
    });
}

void DownloadJob::install(const QByteArray& signature) {
    // After the writes the position is at the end; the whole file is read back into memory for
    // verification.
    part_->seek(0);
    const signing::Verdict verdict = signing::verify(part_->readAll(), signature, publicKey_);
    if (verdict == signing::Verdict::MissingSignature) return fail(DownloadFailure::MissingSignature);
    if (verdict != signing::Verdict::Valid) return fail(DownloadFailure::BadSignature);

    // The signature stays beside the program so that every later start can check it again. It is
    // written before the program moves and put in place right after it: a signature that cannot
    // be stored leaves the old program as it was.
    files::FileReplacement signatureFile(
        target_ + QStringLiteral(".sig"),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther,
        files::FileReplacement::ExistingMode::Kept);
    if (!signatureFile.write(signature)) return fail(DownloadFailure::InstallFailed);

    // Set before the rename, so the target is executable from the moment it appears.
    part_->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                          QFileDevice::ExeOther);
    part_->close();
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(part_->fileName()).toStdString(),
                            QFile::encodeName(target_).toStdString(), error);
    if (error) return fail(DownloadFailure::InstallFailed);
    // Auto removal is turned off before part_ is released, because its name now refers to the
    // installed program.
    part_->setAutoRemove(false);
    part_.reset();
    if (!signatureFile.commit()) return fail(DownloadFailure::InstallFailed);
    running = false;
    report(Finished, 0, 0);
}

void DownloadJob::fail(DownloadFailure why) {
    // The running guard makes this report at most once and ignores calls after Finished.
    if (!running) return;
    running = false;
    failure = why;
    if (reply_) {
        QNetworkReply* reply = reply_;
        reply_ = nullptr;
        // Disconnected first so the abort does not re-enter onFinished.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    idle_.stop();
    part_.reset();  // removes the temporary file
    report(Failed, static_cast<int>(why), status);
}

void DownloadJob::report(int event, int a2, int a3) {
    // The last two arguments are always 0.
    if (status_) status_(event, a2, a3, 0, 0);
}

void DownloadJob::sample() {
    const qint64 now = clock_.elapsed();
    // The first sample anchors the window at 0 bytes.
    if (samples_.empty()) samples_.emplace_back(now, 0);
    samples_.emplace_back(now, received);
    // One sample at or before the start of the last second stays as the base.
    while (samples_.size() > 2 && samples_[1].first <= now - 1000) samples_.pop_front();
}

qint64 DownloadJob::currentSpeed() const {
    if (samples_.size() < 2) return 0;
    const qint64 span = clock_.elapsed() - samples_.front().first;
    if (span <= 0) return 0;
    // Short spans still divide by a full second: 50000 bytes gained over 300 ms gives 50000, not
    // 166666.
    return (samples_.back().second - samples_.front().second) * 1000 / qMax<qint64>(span, 1000);
}

qint64 DownloadJob::transferRate() const {
    if (firstByteMs_ < 0) return 0;
    const qint64 span = clock_.elapsed() - firstByteMs_;
    // For example, 2000000 bytes 4000 ms after the first byte gives 500000 bytes per second.
    return span <= 0 ? 0 : received * 1000 / span;
}

Downloader::Downloader() = default;
Downloader::~Downloader() = default;
Downloader::Downloader(Downloader&&) noexcept = default;
Downloader& Downloader::operator=(Downloader&&) noexcept = default;

void Downloader::start(const DownloadTask& task) {
    // The old job is destroyed first; its destructor silences its routine and aborts its reply.
    job_.reset();
    job_ = std::make_unique<DownloadJob>(task);
    ++handle_;
    // The second routine is told the address and file before the job starts.
    if (task.secondRoutine) task.secondRoutine(0, task.address, task.localFile, 0, 0);
    job_->start();
}

qint64 Downloader::bytesReceived() const { return job_ ? job_->received : 0; }
qint64 Downloader::currentSpeed() const { return job_ ? job_->currentSpeed() : 0; }
qint64 Downloader::transferRate() const { return job_ ? job_->transferRate() : 0; }
bool Downloader::running() const { return job_ && job_->running; }
DownloadFailure Downloader::failure() const { return job_ ? job_->failure : DownloadFailure::None; }
int Downloader::httpStatus() const { return job_ ? job_->status : 0; }

void Downloader::dispose() {
    job_.reset();
    handle_ = 0;
}

}  // namespace orvane::net
