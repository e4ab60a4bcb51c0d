#include "shortcut/DesktopShortcut.h"

#include "paths/Paths.h"
#include "program/ProgramState.h"
#include "program/Settings.h"
#include "services/MessageBoxes.h"
#include "services/linux/DesktopEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvane::core {

namespace {

const QString ShortcutName = QStringLiteral("Orvane");

// The shortcut's icon: the program's own picture, laid down in the program folder's logo folder
// the first time an entry needs it, readable by every user of the installation. Empty when it
// cannot be had.
QString iconFile(const QString& programFolder) {
    const QString file = paths::join(programFolder, QStringLiteral("\\logo\\orvane.svg"));
    if (!services::shortcutFileTaken(file)) {
        QFile picture(QStringLiteral(":/pictures/users/orvane.svg"));
        if (!picture.open(QIODevice::ReadOnly)) return {};
        services::writeShortcutFile(
            file, picture.readAll(),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    return QFileInfo(file).isFile() && QFileInfo(file).size() > 0 ? file : QString();
}

}  // namespace

bool placeDesktopShortcut(ProgramState& state) {
    const QString shortcutIni = shortcutSettingsFile(state.folders());
    services::ProgramShortcut shortcut;
    shortcut.name = ShortcutName;
    shortcut.program = services::platformProgramFile(settings::read(state.folders(), settings::ShortcutProgram));
    shortcut.workingFolder = settings::read(state.folders(), settings::ShortcutStartFolder);

    const QString desktop = state.services().desktop->desktopFolder();
    if (desktop.isEmpty() || shortcut.program.isEmpty()) return false;
    // A desktop folder the user's settings name but nobody made yet is made, as desktop programs do.
    if (!QFileInfo(desktop).isDir() && !QDir().mkpath(desktop)) return false;
    if (services::shortcutFileTaken(desktop + QLatin1Char('/') + ShortcutName + QStringLiteral(".desktop")))
        return false;
    shortcut.icon = iconFile(state.folders().programFolder);
    return services::createProgramShortcut(desktop, shortcut) == services::ShortcutResult::Created;
}

void tellDesktopShortcutPlaced(ProgramState& state, QWidget* owner) {
    state.services().messageBoxes->show(owner, QStringLiteral("数据加载完毕"), services::MessageIcon::None);
}

}  // namespace orvane::core
