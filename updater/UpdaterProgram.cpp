/*
 * Starts the updater program: it loads the update server and key from the deployment settings,
 * clears leftover temporary files, and runs a DownloadWindow in updater mode until its endProgram
 * callback ends the event loop.
 */
#include "UpdaterProgram.h"

#include "files/TemporaryFiles.h"
#include "paths/Paths.h"
#include "program/DeploymentSettings.h"
#include "services/linux/DesktopShell.h"
#include "updates/DownloadWindow.h"

#include <QApplication>

namespace orvane::updater {

download::UpdateSource readUpdateSource(const QString& programFolder) {
    const core::DeploymentSettings settings = core::DeploymentSettings::load(programFolder);
    // Missing or invalid values are resolved by fromSettings, as the tests show with the shipped
    // address and an empty key.
    return download::UpdateSource::fromSettings(settings.updateServer, settings.updatePublicKey);
}

int UpdaterEntry(int argc, char** argv) {
    // Called before the QApplication is created.
    paths::enterProgramFolder();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Upgrade orv"));

    const paths::Folders folders = paths::Folders::fromRunningProgram();
    // Leftovers in the current folder are removed before any download begins.
    files::removeLeftoversIn(folders.currentFolder);
    services::DesktopShell shell;

    download::DownloadEnvironment environment;
    environment.shell = &shell;
    environment.currentFolder = folders.currentFolder;
    environment.source = readUpdateSource(folders.programFolder);
    environment.endProgram = [] { QCoreApplication::exit(0); };
    download::DownloadWindow window(download::DownloadWindowParameters::updater(), std::move(environment));
    window.setObjectName(QStringLiteral("UpdaterWindow"));
    window.placeOverOwner();
    window.show();
    // The loop's result is ignored; the entry always returns 0.
    QApplication::exec();
    return 0;
}

}  // namespace orvane::updater
