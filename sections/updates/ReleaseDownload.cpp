#include "updates/ReleaseDownload.h"

#include "modules/ProgramModules.h"
#include "net/HttpGet.h"
#include "paths/Paths.h"
#include "signing/ReleaseSignature.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace orvane::download {

namespace {

const QString ProgramName = QStringLiteral("Orvane.exe");

}  // namespace

QStringList ReleaseDownload::serverNames() { return QStringList{ProgramName} + modules::releaseModuleFiles(); }

ReleaseDownload::ReleaseDownload(net::Downloader& downloader, net::DownloadRequest& request, UpdateSource source,
                                 QString programFolder, QObject* parent)
    : QObject(parent),
      downloader_(downloader),
      request_(request),
      source_(std::move(source)),
      programFolder_(std::move(programFolder)),
      names_(serverNames()) {
    connect(&downloader_, &net::Downloader::progress, this, [this](qint64, qint64) {
        if (running_ && current_ >= 0) emit progress(bytesReceived(), total_);
    });
    connect(&downloader_, &net::Downloader::finished, this, [this] {
        if (running_ && current_ >= 0) fileDone();
    });
    connect(&downloader_, &net::Downloader::failed, this, [this](net::DownloadFailure failure, int status) {
        if (running_ && current_ >= 0) fail(failure, status);
    });
}

ReleaseDownload::~ReleaseDownload() { cancel(); }

void ReleaseDownload::start(const QString& minimumVersion) {
    cancel();
    running_ = true;
    minimumVersion_ = minimumVersion;
    version_.clear();
    buildMark_.clear();
    concerned_.clear();
    total_ = 0;
    doneBytes_ = 0;
    current_ = -1;
    // The release the program folder holds now: the installed program's signed version, else this
    // build's, as the run command lays it out.
    signing::ReleaseStatement installed;
    const QString program = paths::join(programFolder_, QStringLiteral("\\") + platformFileName(ProgramName));
    installedVersion_ =
        signing::verifyInstalled(program, ProgramName, source_.publicKey, &installed) == signing::Verdict::Valid
            ? installed.version
            : modules::buildVersion();
    requests_ = std::make_unique<QObject>();
    // Whatever happens is reported from the event loop, never from start() itself.
    QTimer::singleShot(0, requests_.get(), [this] {
        if (source_.publicKey.size() != signing::PublicKeyBytes) return fail(net::DownloadFailure::NoKey);
        fetchStatement(0);
    });
}

void ReleaseDownload::fetchStatement(int index) {
    concerned_ = platformFileName(names_[index]);
    const QString address = source_.address(names_[index] + QStringLiteral(".sig"));
    const QUrl url(address);
    if (address.isEmpty()) return fail(net::DownloadFailure::NotWebAddress);
    if (!net::isWebAddress(url) || address.contains(QLatin1Char('\\')))
        return fail(net::DownloadFailure::InvalidAddress);
    net::HttpGetOptions options;
    options.maxBytes = signing::MaxStatementBytes;
    net::httpGet(url, options, requests_.get(), [this, index](const net::HttpGetResult& result) {
        // A reply cut off at its limit answers from inside the request: what follows, which may
        // let go of the request, runs from the event loop, and not at all once it is let go of.
        QTimer::singleShot(0, requests_.get(), [this, index, result] { statementArrived(index, result); });
    });
}

void ReleaseDownload::statementArrived(int index, const net::HttpGetResult& result) {
    if (!running_) return;
    net::DownloadFailure failure = net::statementFetchFailure(result);
    if (failure != net::DownloadFailure::None) return fail(failure, result.status);
    if (!checkStatement(result.body, names_[index], failure)) return fail(failure);
    if (index + 1 < names_.size()) return fetchStatement(index + 1);
    requests_.release()->deleteLater();
    emit progress(0, total_);
    // The modules first, the program last: its arrival switches to the new release.
    downloadFile(names_.size() > 1 ? 1 : 0);
}

bool ReleaseDownload::checkStatement(const QByteArray& text, const QString& serverName, net::DownloadFailure& failure) {
    signing::ReleaseStatement statement;
    const signing::Verdict verdict = signing::readStatement(text, source_.publicKey, statement);
    if (verdict != signing::Verdict::Valid) {
        failure = verdict == signing::Verdict::MissingSignature ? net::DownloadFailure::MissingSignature
                                                                : net::DownloadFailure::BadSignature;
        return false;
    }
    if (statement.name != serverName) {
        failure = net::DownloadFailure::WrongProgram;
        return false;
    }
    if (version_.isEmpty()) {
        if (!minimumVersion_.isEmpty() && signing::compareVersions(statement.version, minimumVersion_) < 0) {
            failure = net::DownloadFailure::OlderVersion;
            return false;
        }
        version_ = statement.version;
    } else if (signing::compareVersions(statement.version, version_) != 0) {
        failure = net::DownloadFailure::OtherRelease;
        return false;
    }
    if (statement.size > net::MaxDownloadBytes) {
        failure = net::DownloadFailure::TooLarge;
        return false;
    }
    total_ += statement.size;
    return true;
}

QString ReleaseDownload::targetOf(int index) const {
    if (index == 0) return paths::join(programFolder_, QStringLiteral("\\") + platformFileName(ProgramName));
    return programFolder_ + QStringLiteral("/modules/") + version_ + QLatin1Char('/') + names_[index];
}

void ReleaseDownload::downloadFile(int index) {
    current_ = index;
    concerned_ = platformFileName(names_[index]);
    const QString target = targetOf(index);
    if (index > 0 && !QDir().mkpath(QFileInfo(target).absolutePath())) return fail(net::DownloadFailure::WriteFailed);
    request_.address = source_.address(names_[index]);
    request_.targetFile = target;
    request_.statement.address = source_.address(names_[index] + QStringLiteral(".sig"));
    request_.statement.publicKey = source_.publicKey;
    request_.statement.signedName = names_[index];
    request_.statement.minimumVersion = minimumVersion_;
    request_.statement.version = version_;
    // A module is checked for its build before it takes its name; the program carries no mark the
    // modules could be matched with before it arrives, and it arrives last.
    request_.accept = index == 0 ? std::function<bool(const QString&)>() : [this](const QString& file) {
        return isOfThisRelease(modules::fileBuildMark(file));
    };
    downloader_.start(request_);
}

void ReleaseDownload::fileDone() {
    doneBytes_ += downloader_.bytesReceived();
    if (current_ == 0) {
        observe(Step::ProgramInstalled);
        current_ = -1;
        modules::removeReleasesOlderThan(programFolder_, version_);
        observe(Step::OlderReleasesRemoved);
        running_ = false;
        emit finished();
        return;
    }
    observe(Step::ModuleInstalled);
    downloadFile(current_ + 1 < names_.size() ? current_ + 1 : 0);
}

bool ReleaseDownload::isOfThisRelease(const QString& mark) {
    if (mark.isEmpty() || signing::compareVersions(modules::versionOfMark(mark), version_) != 0) return false;
    // The first module names the build; every other one must be of the same.
    if (buildMark_.isEmpty()) buildMark_ = mark;
    return mark == buildMark_;
}

void ReleaseDownload::observe(Step step) {
    if (observer_) observer_(step);
}

void ReleaseDownload::fail(net::DownloadFailure failure, int httpStatus) {
    if (!running_) return;
    // A download that failed has let go of its file already, and keeps what it reports.
    stop();
    emit failed(failure, httpStatus);
}

void ReleaseDownload::cancel() {
    if (!running_) return;
    if (current_ >= 0) downloader_.cancel();
    stop();
}

void ReleaseDownload::stop() {
    running_ = false;
    requests_.reset();
    current_ = -1;
    removeUnusedFolder();
}

void ReleaseDownload::removeUnusedFolder() {
    // The folder of the release installed now stays whatever happens; the new one goes with the
    // download it was filled for.
    if (version_.isEmpty() || !signing::isVersionText(version_) ||
        signing::compareVersions(version_, installedVersion_) == 0)
        return;
    QDir(programFolder_ + QStringLiteral("/modules/") + version_).removeRecursively();
}

qint64 ReleaseDownload::bytesReceived() const { return doneBytes_ + (current_ >= 0 ? downloader_.bytesReceived() : 0); }

qint64 ReleaseDownload::currentSpeed() const { return current_ >= 0 ? downloader_.currentSpeed() : 0; }

qint64 ReleaseDownload::transferRate() const { return current_ >= 0 ? downloader_.transferRate() : 0; }

}  // namespace orvane::download
