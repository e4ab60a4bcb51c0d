#include "program/ProgramState.h"

#include "Resources.h"

namespace orvane::core {

ProgramState::ProgramState(paths::Folders folders, services::Services services)
    : folders_(std::move(folders)), services_(std::move(services)) {
    resources::initialize();
    deployment_ = DeploymentSettings::load(folders_.programFolder);
}

ProgramState::~ProgramState() {
    endTransfers();
    delete mainWindow_.data();
}

// A mail still on its way would hold the program's end until its server gave up.
void ProgramState::endTransfers() {
    if (services_.mail) services_.mail->shutDown();
}

void ProgramState::InitGlobals() { globals_ = std::make_unique<Globals>(); }

void ProgramState::FreeGlobals() {
    if (freeRuns_ > 0) return;
    ++freeRuns_;
    Globals& g = *globals_;
    auto text = [this](QString& value, const char* name) {
        if (!value.isEmpty()) releaseLog_.append(QStringLiteral("release %1").arg(QLatin1String(name)));
        value.clear();
    };
    auto list = [this](QStringList& value, const char* name) {
        if (!value.isEmpty()) releaseLog_.append(QStringLiteral("release %1").arg(QLatin1String(name)));
        value.clear();
    };
    auto task = [this](DownloadRequest& value, const char* name) {
        releaseLog_.append(QStringLiteral("release %1").arg(QLatin1String(name)));
        value = DownloadRequest{};
    };
    auto downloader = [this](Downloader& value, const char* name) {
        releaseLog_.append(QStringLiteral("dispose %1").arg(QLatin1String(name)));
        value.dispose();
    };
    text(g.RememberedDigest, "RememberedDigest");
    text(g.AccountFilePath, "AccountFilePath");
    list(g.CategoryNames, "CategoryNames");
    list(g.CategoryFlags, "CategoryFlags");
    list(g.UserCategories, "UserCategories");
    list(g.UserNames, "UserNames");
    list(g.UserDigests, "UserDigests");
    text(g.CurrentUser, "CurrentUser");
    text(g.LauncherCategory, "LauncherCategory");
    text(g.ShutdownHour, "ShutdownHour");
    text(g.ShutdownMinute, "ShutdownMinute");
    text(g.CurrentUserDigest, "CurrentUserDigest");
    text(g.UpdaterLocalPath, "UpdaterLocalPath");
    task(g.UpgradeTask, "UpgradeTask");
    text(g.UpdaterUrl, "UpdaterUrl");
    downloader(g.UpgradeDownloader, "UpgradeDownloader");
    text(g.HelpUrl, "HelpUrl");
    text(g.HelpLocalPath, "HelpLocalPath");
    downloader(g.HelpDownloader, "HelpDownloader");
    task(g.HelpTask, "HelpTask");
}

void ProgramState::endProgram() {
    if (ending_) return;
    ending_ = true;
    endTransfers();
    FreeGlobals();
    if (services_.programEnd) services_.programEnd->end(0);
}

}  // namespace orvane::core
