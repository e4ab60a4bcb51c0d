#pragma once

#include "mainwindow/MainWindowSection.h"
#include "paths/Paths.h"
#include "program/DeploymentSettings.h"
#include "program/DownloadTask.h"
#include "records/RecordTableEngine.h"
#include "services/Services.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

namespace orvane::core {

// The state every window of the program shares, in the order in which it is declared and released.
struct Globals {
    QString RememberedDigest;
    QString AccountFilePath;
    QStringList CategoryNames;
    QStringList CategoryFlags;
    QStringList UserCategories;
    QStringList UserNames;
    QStringList UserDigests;
    std::uint8_t FailedLoginCount = 0;
    QString CurrentUser;
    QString LauncherCategory;
    QString ShutdownHour;
    QString ShutdownMinute;
    QString CurrentUserDigest;
    QString UpdaterLocalPath;
    DownloadRequest UpgradeTask;
    QString UpdaterUrl;
    Downloader UpgradeDownloader;
    std::int64_t UpgradeStartTick = 0;
    std::int64_t UpgradeTotalSize = 0;
    QString HelpUrl;
    QString HelpLocalPath;
    std::int64_t HelpTotalSize = 0;
    std::int64_t HelpStartTick = 0;
    Downloader HelpDownloader;
    DownloadRequest HelpTask;
};

// Owns the globals, the platform services, the folders and the open stores, and is handed to
// every window. Ending the program goes through endProgram() only.
class ProgramState {
public:
    ProgramState(paths::Folders folders, services::Services services);
    ~ProgramState();
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    Globals& globals() { return *globals_; }
    const paths::Folders& folders() const { return folders_; }
    services::Services& services() { return services_; }
    const DeploymentSettings& deployment() const { return deployment_; }
    records::RecordTableEngine& recordTables() { return recordTables_; }

    void InitGlobals();
    // Releases the globals in declaration order; runs once, whatever calls it.
    void FreeGlobals();
    int freeGlobalsRuns() const { return freeRuns_; }
    // What FreeGlobals did, in order (for the exit tests): "release X", "dispose X".
    const QStringList& releaseLog() const { return releaseLog_; }

    // The one way the program ends: the exit routine, then the end of the message loop with 0.
    void endProgram();
    bool ending() const { return ending_; }

    // The main window once the first login has loaded it.
    QWidget* mainWindow() const { return mainWindow_; }
    void setMainWindow(QWidget* window) { mainWindow_ = window; }
    bool mainWindowLoaded() const { return !mainWindow_.isNull(); }

    // Creates the main window after a successful first login; set by the program's entry.
    std::function<QWidget*(ProgramState&)> mainWindowFactory;
    // The sections of the other subsystems, installed into the main window in this order.
    MainWindowSections sections;

private:
    void endTransfers();

    std::unique_ptr<Globals> globals_ = std::make_unique<Globals>();
    paths::Folders folders_;
    services::Services services_;
    DeploymentSettings deployment_;
    records::RecordTableEngine recordTables_;
    QPointer<QWidget> mainWindow_;
    int freeRuns_ = 0;
    bool ending_ = false;
    QStringList releaseLog_;
};

}  // namespace orvane::core
