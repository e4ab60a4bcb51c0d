#pragma once

#include "modules/ProgramModules.h"
#include "net/DownloadEngine.h"
#include "ui/SkinnedWindow.h"
#include "updates/ReleaseDownload.h"
#include "updates/ReleaseFiles.h"

#include <QTimer>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace orvane::download {

// What tells the three uses of the window apart.
struct DownloadWindowParameters {
    enum class Finish { CloseWindow, StartHelp, StartMainProgram };
    QString title;
    int titleWidth = 168;
    QString fileName;  // the release file's name, also the last part of the address
    QString notice;
    QString finishCaption;
    Finish finish = Finish::CloseWindow;
    bool closeEndsProgram = false;
    bool refusesOlderVersions = false;  // the main program and the updater are never downgraded
    bool wholeRelease = false;          // the main program comes with its modules, as one release

    static DownloadWindowParameters upgrade();  // UpgradeDownloadWindow: the updater program
    static DownloadWindowParameters help();     // HelpDownloadWindow: the help program
    static DownloadWindowParameters updater();  // UpdaterWindow: the main program
};

// What the window needs from its program.
struct DownloadEnvironment {
    services::Shell* shell = nullptr;
    QString currentFolder;
    UpdateSource source;
    std::function<void()> endProgram;                // for the window whose buttons end the program
    QString buildVersion = modules::buildVersion();  // the version these programs were built as
};

// The skinned download window: fetches one program, or the main program's whole release, from the
// update server into the current folder and installs it only when it is complete and signed; shows
// progress, size, speed and the time left, then offers what comes next for that program.
class DownloadWindow : public ui::SkinnedWindow {
    Q_OBJECT
public:
    DownloadWindow(DownloadWindowParameters parameters, DownloadEnvironment environment, QWidget* parent = nullptr);
    ~DownloadWindow() override;

    void DownloadWindowCreated();
    void DownloadNextButtonClick();
    void DownloadStartButtonClick();
    // What the downloader reports of the window's download.
    void DownloadProgress(qint64 received, qint64 total);
    void DownloadFinished();
    void DownloadFailed(net::DownloadFailure failure, int httpStatus);
    void DownloadProgressTick();
    // Shows the progress in thousandths; above 990 the download counts as done.
    void showProgress(int permille);
    void DownloadStatusTick();
    void DownloadFinishButtonClick();
    void DownloadExitButtonClick();
    void DownloadCloseButtonClick();
    void DownloadMinimiseButtonClick();

    // Centres the window over its owner window, or over the screen without one, wholly on the screen.
    void placeOverOwner();

    // Abandons the download under way; what was installed stays.
    void cancelDownload();

    const QString& address() const { return address_; }
    const QString& localFile() const { return localFile_; }
    // The request the next download starts from; the start fills in address, target and limits.
    net::DownloadRequest& downloadRequest() { return request_; }
    const net::Downloader& downloader() const { return downloader_; }
    qint64 totalSize() const { return totalSize_; }
    int progressPermille() const { return progress_; }

    QTimer& progressTimer() { return progressTimer_; }
    QTimer& statusTimer() { return statusTimer_; }

    // Milliseconds of a steady clock, for the start and total times.
    static qint64 nowTick();

private:
    void buildUnits();
    void closeOrEnd();
    // The updater ends only with a program running: the new one, or the one it was to replace.
    bool startInstalledProgram();
    qint64 received() const;
    qint64 currentSpeed() const;
    qint64 transferRate() const;
    QString installedVersion() const;
    void showFailure(const QString& text);
    template <typename T>
    T* unit(const char* name) const {
        return findChild<T*>(QString::fromUtf8(name));
    }

    DownloadWindowParameters parameters_;
    DownloadEnvironment environment_;
    QString address_;
    QString localFile_;
    net::DownloadRequest request_;
    net::Downloader downloader_;
    qint64 startTick_ = 0;
    qint64 totalSize_ = 0;
    int progress_ = 0;                          // thousandths of the total
    bool done_ = false;                         // every byte arrived; waiting for the install
    QTimer progressTimer_;                      // 时钟
    QTimer statusTimer_;                        // 时钟1
    std::unique_ptr<ReleaseDownload> release_;  // for a whole release, else null
    bool installed_ = false;
    bool startTried_ = false;  // the updater tried to start the program
};

}  // namespace orvane::download
