#include "UpdaterProgram.h"

#include "files/TemporaryFiles.h"
#include "paths/Paths.h"
#include "program/DeploymentSettings.h"
#include "services/linux/DesktopShell.h"
#include "updates/DownloadWindow.h"

#include <QApplication>

namespace orvane::updater {

void UpdaterProgram::UpdaterInitGlobals() {
    globals_ = std::make_unique<UpdaterGlobals>();
    freed_ = false;
}

void UpdaterProgram::UpdaterFreeGlobals() {
    if (freed_) return;
    freed_ = true;
    UpdaterGlobals& g = *globals_;
    g.MainProgramLocalPath.clear();
    releaseLog_.append(QStringLiteral("release MainProgramLocalPath"));
    g.MainProgramTask = net::DownloadRequest{};
    releaseLog_.append(QStringLiteral("release MainProgramTask"));
    g.MainProgramUrl.clear();
    releaseLog_.append(QStringLiteral("release MainProgramUrl"));
    g.MainProgramDownloader.dispose();
    releaseLog_.append(QStringLiteral("dispose MainProgramDownloader"));
}

download::UpdateSource readUpdateSource(const QString& programFolder) {
    const core::DeploymentSettings settings = core::DeploymentSettings::load(programFolder);
    return download::UpdateSource::fromSettings(settings.updateServer, settings.updatePublicKey);
}

int UpdaterEntry(int argc, char** argv) {
    paths::enterProgramFolder();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Upgrade orv"));

    UpdaterProgram program;
    program.UpdaterInitGlobals();
    const paths::Folders folders = paths::Folders::fromRunningProgram();
    files::removeLeftoversIn(folders.currentFolder);
    services::DesktopShell shell;
    UpdaterGlobals& g = program.globals();

    download::DownloadEnvironment environment;
    environment.shell = &shell;
    environment.currentFolder = folders.currentFolder;
    environment.source = readUpdateSource(folders.programFolder);
    environment.endProgram = [&program] {
        program.UpdaterFreeGlobals();
        QCoreApplication::exit(0);
    };
    download::DownloadWindow window(download::DownloadWindowParameters::updater(),
                                    {g.MainProgramUrl, g.MainProgramLocalPath, g.MainProgramTask,
                                     g.MainProgramDownloader, g.MainProgramStartTick, g.MainProgramTotalSize},
                                    std::move(environment));
    window.setObjectName(QStringLiteral("UpdaterWindow"));
    window.placeOverOwner();
    window.show();
    QApplication::exec();
    program.UpdaterFreeGlobals();
    return 0;
}

}  // namespace orvane::updater
