#pragma once

#include "net/DownloadEngine.h"
#include "net/HttpGet.h"
#include "updates/ReleaseFiles.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

namespace orvane::download {

// Downloads and installs a whole release into a program folder: the main program and its modules,
// all signed for one version. First every statement is fetched and checked (key, name, one version
// for all, not older than the installed program); then the modules fill the new release's folder
// ("modules/<version>"), each verified, and found of one build with the others by the build mark it
// carries, before it takes its name; then the program arrives, is
// verified and replaces the installed one by one rename, which is the step that switches releases;
// last the older releases' folders go. Stopped at any moment, the folder holds the old program
// with its complete modules or the new one with its own; the program sweeps older folders at start.
class ReleaseDownload : public QObject {
    Q_OBJECT
public:
    // The steps done, for an observer: each module in place, the program in place, older folders gone.
    enum class Step { ModuleInstalled, ProgramInstalled, OlderReleasesRemoved };

    // The downloads run one after the other on the downloader, each described in request.
    ReleaseDownload(net::Downloader& downloader, net::DownloadRequest& request, UpdateSource source,
                    QString programFolder, QObject* parent = nullptr);
    ~ReleaseDownload() override;

    // Starts the release download; minimumVersion is the installed program's version (empty: any).
    void start(const QString& minimumVersion);
    // Abandons it: what was installed stays, the new release's folder goes unless it is in use.
    void cancel();

    // The file that the download is at, or failed at ("Orvane", "orvane_mail.so"); empty before
    // the first.
    QString concernedFile() const { return concerned_; }
    qint64 bytesReceived() const;
    qint64 currentSpeed() const;
    qint64 transferRate() const;

    void setStepObserver(std::function<void(Step)> observer) { observer_ = std::move(observer); }

    // The release files as the server names them: the main program first, then the modules.
    static QStringList serverNames();

signals:
    void progress(qint64 received, qint64 total);
    // The whole release is installed.
    void finished();
    void failed(orvane::net::DownloadFailure failure, int httpStatus);

private:
    void fetchStatement(int index);
    void statementArrived(int index, const net::HttpGetResult& result);
    bool checkStatement(const QByteArray& text, const QString& serverName, net::DownloadFailure& failure);
    void downloadFile(int index);
    void fileDone();
    void fail(net::DownloadFailure failure, int httpStatus = 0);
    void stop();
    void removeUnusedFolder();
    QString targetOf(int index) const;
    bool isOfThisRelease(const QString& mark);
    void observe(Step step);

    net::Downloader& downloader_;
    net::DownloadRequest& request_;
    UpdateSource source_;
    QString programFolder_;
    QString minimumVersion_;
    QString installedVersion_;
    QString version_;
    QString buildMark_;  // the build the modules installed so far are of
    QString concerned_;
    QStringList names_;
    qint64 total_ = 0;
    qint64 doneBytes_ = 0;
    int current_ = -1;  // the file downloading, an index into names_
    bool running_ = false;
    std::unique_ptr<QObject> requests_;  // owns the statement requests under way
    std::function<void(Step)> observer_;
};

}  // namespace orvane::download
