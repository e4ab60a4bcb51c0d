#pragma once

#include "paths/Paths.h"
#include "program/DeploymentSettings.h"
#include "program/SectionList.h"
#include "records/RecordTableEngine.h"
#include "services/Services.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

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

    // Runs the action when the program ends, unless the owner is gone by then: a window ends what
    // it still has under way (a download) without the program knowing the window.
    void whenEnding(QObject* owner, std::function<void()> action);

    // The one way the program ends: the exit routine, then the end of the message loop with 0.
    void endProgram();
    bool ending() const { return ending_; }

    // The main window once the first login has loaded it.
    QWidget* mainWindow() const { return mainWindow_; }
    void setMainWindow(QWidget* window) { mainWindow_ = window; }
    bool mainWindowLoaded() const { return !mainWindow_.isNull(); }

    // Creates the main window after a successful first login; set by the program's entry.
    std::function<QWidget*(ProgramState&)> mainWindowFactory;
    // Gets ready, while the login window waits, what loading the main window would wait for.
    std::function<void()> mainWindowPreparation;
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
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> endingActions_;
};

}  // namespace orvane::core
