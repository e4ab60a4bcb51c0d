#pragma once

#include "net/DownloadEngine.h"
#include "ui/SkinnedWindow.h"
#include "updates/ReleaseDownload.h"
#include "updates/ReleaseFiles.h"

#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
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

// Where this download keeps its address, file and progress; they outlive the window.
struct DownloadInstanceState {
    QString& address;
    QString& localFile;
    net::DownloadRequest& request;
    net::Downloader& downloader;
    std::int64_t& startTick;
    std::int64_t& totalSize;
};

// What the window needs from its program.
struct DownloadEnvironment {
    services::Shell* shell = nullptr;
    QString currentFolder;
    UpdateSource source;
    std::function<void()> endProgram;                       // for the use whose buttons end the program
    QString buildVersion = QStringLiteral(ORVANE_VERSION);  // the version these programs were built as
};

// The skinned download window: fetches one program, or the main program's whole release, from the
// update server into the current folder and installs it only when it is complete and signed; shows
// progress, size, speed and the time left, then offers what comes next for that program.
class DownloadWindow : public ui::SkinnedWindow {
    Q_OBJECT
public:
    DownloadWindow(DownloadWindowParameters parameters, DownloadInstanceState state, DownloadEnvironment environment,
                   QWidget* parent = nullptr);
    ~DownloadWindow() override;

    void DownloadWindowCreated();
    void DownloadNextButtonClick();
    void DownloadStartButtonClick();
    // What the downloader reports of the window's download.
    void DownloadProgress(qint64 received, qint64 total);
    void DownloadFinished();
    void DownloadFailed(net::DownloadFailure failure, int httpStatus);
    void DownloadProgressTick();
    void DownloadStatusTick();
    void DownloadFinishButtonClick();
    void DownloadExitButtonClick();
    void DownloadCloseButtonClick();
    void DownloadMinimiseButtonClick();

    // Centres the window over its owner window, or over the screen without one, wholly on the screen.
    void placeOverOwner();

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
    DownloadInstanceState state_;
    DownloadEnvironment environment_;
    QTimer progressTimer_;                      // 时钟
    QTimer statusTimer_;                        // 时钟1
    std::unique_ptr<ReleaseDownload> release_;  // for a whole release, else null
    bool installed_ = false;
    bool startTried_ = false;  // the updater tried to start the program
};

}  // namespace orvane::download
