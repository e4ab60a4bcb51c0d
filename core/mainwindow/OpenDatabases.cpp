#include "launcher/LauncherTables.h"
#include "launcher/ProgramsPanel.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowSection.h"
#include "paths/Paths.h"
#include "program/ProgramState.h"

namespace orvane::core {

bool MainWindow::OpenDatabases() {
    const QString program = state_.folders().programFolder;
    auto fail = [this] {
        state_.services().messageBoxes->show(this, QStringLiteral("数据库打开失败!程序关闭"),
                                             services::MessageIcon::None);
        state_.endProgram();
        return false;
    };

    for (const auto& section : state_.sections)
        if (!section->openStores(*this)) return fail();
    programsPanel_->registerDropTarget();

    records::RecordTableEngine& tables = state_.recordTables();
    if (!tables.open(paths::join(program, ShortcutTableFile), ShortcutTableAlias)) return fail();
    if (!tables.open(paths::join(program, HotkeyTableFile), HotkeyTableAlias)) return fail();
    if (!tables.open(paths::join(program, QStringLiteral("\\data\\Information reminder.dat")), ReminderTableAlias))
        return fail();
    tables.select(ShortcutTableAlias);
    return true;
}

}  // namespace orvane::core
