#include "net/DownloadEngine.h"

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

namespace orvane::net {

namespace {

constexpr qint64 ReadBufferBytes = 1024 * 1024;
constexpr qint64 ReadPart = 64 * 1024;

bool isRedirectError(QNetworkReply::NetworkError error) {
    return error == QNetworkReply::TooManyRedirectsError || error == QNetworkReply::InsecureRedirectError ||
           error == QNetworkReply::ProtocolUnknownError;
}

// The one place where a download's temporary file is made: beside the target, so that the
// finished file moves into place by a rename on the same file system, and named as every atomic
// write's temporary, so that a download cut short is swept at the next start.
std::unique_ptr<files::TemporaryFile> createPartFile(const QString& target) {
    return std::make_unique<files::TemporaryFile>(QFileInfo(target).absoluteFilePath());
}

}  // namespace

DownloadFailure statementFetchFailure(const HttpGetResult& result) {
    if (result.ok) return DownloadFailure::None;
    if (result.tooLong) return DownloadFailure::StatementTooLarge;
    if (result.status == 0) return DownloadFailure::Unreachable;
    return DownloadFailure::MissingSignature;
}

class DownloadJob : public QObject {
public:
    DownloadJob(const DownloadRequest& request, Downloader& owner);
    ~DownloadJob() override;
    void start();
    // Ends the download without a report: the reply and the temporary file go at once.
    void abandon();

    qint64 received = 0;
    bool running = false;
    DownloadFailure failure = DownloadFailure::None;
    int status = 0;

    qint64 currentSpeed() const;
    qint64 transferRate() const;

private:
    void onMetaData();
    void onReadyRead();
    bool consume();
    void onFinished();
    void checkStall();
    void fetchStatement();
    void install(const QByteArray& statement);
    void fail(DownloadFailure why);
    void releaseReply();
    // False when a receiver of the signal abandoned the download.
    bool reportProgress();
    void sample();

    DownloadRequest request_;
    QUrl address_;
    QUrl statementAddress_;
    Downloader& owner_;

    QNetworkAccessManager manager_;
    QPointer<QNetworkReply> reply_;
    std::unique_ptr<files::TemporaryFile> part_;
    signing::Sha512 hash_;
    QByteArray buffer_;
    QTimer idle_;
    QTimer stall_;
    qint64 receivedAtLastCheck_ = 0;
    bool timedOut_ = false;
    bool sizeReported_ = false;
    qint64 total_ = -1;
    QElapsedTimer clock_;
    qint64 firstByteMs_ = -1;
    std::deque<std::pair<qint64, qint64>> samples_;  // (ms, received) over the last second
};

DownloadJob::DownloadJob(const DownloadRequest& request, Downloader& owner)
    : request_(request), address_(request.address), statementAddress_(request.statement.address), owner_(owner) {
    // Limits out of range fall back to the defaults; no download may pass MaxDownloadBytes.
    DownloadRequest::Limits& limits = request_.limits;
    const DownloadRequest::Limits defaults;
    limits.maxBytes = limits.maxBytes > 0 ? qMin(limits.maxBytes, MaxDownloadBytes) : defaults.maxBytes;
    if (limits.idleTimeout.count() <= 0) limits.idleTimeout = defaults.idleTimeout;
    if (limits.stallWindow.count() <= 0) limits.stallWindow = defaults.stallWindow;
    limits.stallBytesPerSecond = qMax<qint64>(limits.stallBytesPerSecond, 0);
    idle_.setSingleShot(true);
    connect(&idle_, &QTimer::timeout, this, [this] {
        timedOut_ = true;
        if (reply_) reply_->abort();
    });
    connect(&stall_, &QTimer::timeout, this, [this] { checkStall(); });
}

DownloadJob::~DownloadJob() { releaseReply(); }

void DownloadJob::abandon() {
    running = false;
    releaseReply();
    idle_.stop();
    stall_.stop();
    part_.reset();  // removes the temporary file
}

void DownloadJob::start() {
    running = true;
    clock_.start();
    if (request_.address.trimmed().isEmpty() || request_.targetFile.isEmpty()) {
        QTimer::singleShot(0, this, [this] { fail(DownloadFailure::NotWebAddress); });
        return;
    }
    // A backslash is no part of a web address; some parsers would quietly read it as a slash.
    if (!isWebAddress(address_) || request_.address.contains(QLatin1Char('\\'))) {
        QTimer::singleShot(0, this, [this] { fail(DownloadFailure::InvalidAddress); });
        return;
    }
    part_ = createPartFile(request_.targetFile);
    if (!part_->open()) {
        QTimer::singleShot(0, this, [this] { fail(DownloadFailure::WriteFailed); });
        return;
    }
    QNetworkRequest request(address_);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    reply_ = manager_.get(request);
    // The reply holds at most this much that we have not read yet, whatever the server sends.
    reply_->setReadBufferSize(ReadBufferBytes);
    connect(reply_, &QNetworkReply::metaDataChanged, this, [this] { onMetaData(); });
    connect(reply_, &QNetworkReply::readyRead, this, [this] { onReadyRead(); });
    connect(reply_, &QNetworkReply::finished, this, [this] { onFinished(); });
    idle_.start(request_.limits.idleTimeout);
    stall_.start(request_.limits.stallWindow);
}

void DownloadJob::onMetaData() {
    if (!reply_) return;
    status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (status < 200 || status > 299 || !length.isValid()) return;
    total_ = length.toLongLong();
    if (total_ > request_.limits.maxBytes) {
        fail(DownloadFailure::TooLarge);
        return;
    }
    if (!sizeReported_ && total_ > 0) {
        sizeReported_ = true;
        reportProgress();
    }
}

void DownloadJob::onReadyRead() {
    if (!reply_) return;
    idle_.start(request_.limits.idleTimeout);
    consume();
}

// Moves what the reply holds to the file and the hash, a part at a time. False when it failed.
bool DownloadJob::consume() {
    if (status < 200 || status > 299) {
        reply_->skip(reply_->bytesAvailable());  // an error page is not the file
        return true;
    }
    buffer_.resize(ReadPart);
    while (reply_ && reply_->bytesAvailable() > 0) {
        const qint64 n = reply_->read(buffer_.data(), ReadPart);
        if (n <= 0) break;
        if (firstByteMs_ < 0) firstByteMs_ = clock_.elapsed();
        // Checked before the write, so the temporary file never grows beyond the limit.
        if (received + n > request_.limits.maxBytes) {
            fail(DownloadFailure::TooLarge);
            return false;
        }
        received += n;
        sample();
        hash_.add(buffer_.constData(), n);
        if (!part_->write(buffer_.constData(), n)) {
            fail(DownloadFailure::WriteFailed);
            return false;
        }
        if (!reportProgress()) return false;
    }
    return true;
}

void DownloadJob::checkStall() {
    if (!running || !reply_) return;
    const qint64 arrived = received - receivedAtLastCheck_;
    receivedAtLastCheck_ = received;
    const DownloadRequest::Limits& limits = request_.limits;
    if (arrived * 1000 < limits.stallBytesPerSecond * limits.stallWindow.count()) fail(DownloadFailure::Stalled);
}

void DownloadJob::releaseReply() {
    if (!reply_) return;
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    // A finished reply may still send signals (a redirect loop does): none may reach us now.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void DownloadJob::onFinished() {
    idle_.stop();
    stall_.stop();
    if (!running || !reply_) return;
    if (reply_->isOpen() && !consume()) return;
    const QNetworkReply::NetworkError error = reply_->error();
    releaseReply();
    if (timedOut_) return fail(DownloadFailure::TimedOut);
    if (isRedirectError(error) || (status >= 300 && status <= 399)) return fail(DownloadFailure::RedirectRefused);
    if (status == 0) return fail(DownloadFailure::Unreachable);
    if (status < 200 || status > 299) return fail(DownloadFailure::HttpStatus);
    if (error != QNetworkReply::NoError && error != QNetworkReply::RemoteHostClosedError && total_ < 0)
        return fail(DownloadFailure::Unreachable);
    if ((total_ >= 0 && received != total_) || error != QNetworkReply::NoError) return fail(DownloadFailure::Truncated);
    if (part_->size() != received) return fail(DownloadFailure::WriteFailed);
    // An empty reply is no program; its total of 0 would also never let the window finish.
    if (received == 0) return fail(DownloadFailure::Truncated);
    if (!sizeReported_) {
        total_ = received;
        sizeReported_ = true;
        if (!reportProgress()) return;
    }
    if (request_.statement.publicKey.size() != signing::PublicKeyBytes) return fail(DownloadFailure::NoKey);
    fetchStatement();
}

void DownloadJob::fetchStatement() {
    HttpGetOptions options;
    options.timeoutMs = static_cast<int>(request_.limits.idleTimeout.count());
    options.maxBytes = signing::MaxStatementBytes;
    httpGet(statementAddress_, options, this, [this](const HttpGetResult& result) {
        if (!running) return;
        const DownloadFailure failure = statementFetchFailure(result);
        if (failure != DownloadFailure::None) return fail(failure);
        install(result.body);
    });
}

void DownloadJob::install(const QByteArray& statementText) {
    signing::ReleaseStatement statement;
    const DownloadRequest::Statement& expected = request_.statement;
    const signing::Verdict verdict = signing::readStatement(statementText, expected.publicKey, statement);
    if (verdict == signing::Verdict::MissingSignature) return fail(DownloadFailure::MissingSignature);
    if (verdict != signing::Verdict::Valid) return fail(DownloadFailure::BadSignature);
    if (statement.name != expected.signedName) return fail(DownloadFailure::WrongProgram);
    if (statement.size != received) return fail(DownloadFailure::SizeMismatch);
    if (hash_.result() != statement.sha512) return fail(DownloadFailure::WrongContent);
    if (!expected.minimumVersion.isEmpty() && signing::compareVersions(statement.version, expected.minimumVersion) < 0)
        return fail(DownloadFailure::OlderVersion);
    if (!expected.version.isEmpty() && signing::compareVersions(statement.version, expected.version) != 0)
        return fail(DownloadFailure::OtherRelease);

    if (!part_->finish()) return fail(DownloadFailure::WriteFailed);
    if (request_.accept && !request_.accept(part_->fileName())) return fail(DownloadFailure::OtherBuild);
    if (!signing::installRelease(part_->fileName(), request_.targetFile, statementText))
        return fail(DownloadFailure::InstallFailed);
    part_->keep();
    part_.reset();
    running = false;
    emit owner_.finished();
}

void DownloadJob::fail(DownloadFailure why) {
    if (!running) return;
    abandon();
    failure = why;
    emit owner_.failed(why, status);
}

bool DownloadJob::reportProgress() {
    const QPointer<DownloadJob> alive(this);
    emit owner_.progress(received, sizeReported_ ? total_ : -1);
    return alive && running;
}

void DownloadJob::sample() {
    const qint64 now = clock_.elapsed();
    if (samples_.empty()) samples_.emplace_back(now, 0);
    samples_.emplace_back(now, received);
    // One sample at or before the start of the last second stays as the base.
    while (samples_.size() > 2 && samples_[1].first <= now - 1000) samples_.pop_front();
}

qint64 DownloadJob::currentSpeed() const {
    if (samples_.size() < 2) return 0;
    const qint64 span = clock_.elapsed() - samples_.front().first;
    if (span <= 0) return 0;
    return (samples_.back().second - samples_.front().second) * 1000 / qMax<qint64>(span, 1000);
}

qint64 DownloadJob::transferRate() const {
    if (firstByteMs_ < 0) return 0;
    const qint64 span = clock_.elapsed() - firstByteMs_;
    return span <= 0 ? 0 : received * 1000 / span;
}

Downloader::Downloader(QObject* parent) : QObject(parent) {}

Downloader::~Downloader() = default;

void Downloader::start(const DownloadRequest& request) {
    cancel();
    job_ = std::make_unique<DownloadJob>(request, *this);
    ++handle_;
    job_->start();
}

qint64 Downloader::bytesReceived() const { return job_ ? job_->received : 0; }
qint64 Downloader::currentSpeed() const { return job_ ? job_->currentSpeed() : 0; }
qint64 Downloader::transferRate() const { return job_ ? job_->transferRate() : 0; }
bool Downloader::running() const { return job_ && job_->running; }
DownloadFailure Downloader::failure() const { return job_ ? job_->failure : DownloadFailure::None; }
int Downloader::httpStatus() const { return job_ ? job_->status : 0; }

void Downloader::cancel() {
    if (!job_) return;
    job_->abandon();
    // A receiver of one of the download's signals may cancel it: the job goes once that is over.
    job_.release()->deleteLater();
}

void Downloader::dispose() {
    cancel();
    handle_ = 0;
}

}  // namespace orvane::net
