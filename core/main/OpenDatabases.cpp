/*
 * Opens the main window's three data files and then its three record tables, in that order. The
 * first one that fails to open shows a message, ends the program and makes OpenDatabases return
 * false, so the ones after it stay unopened.
 */
#include "app/ProgramState.h"
#include "launcher/LauncherTables.h"
#include "launcher/ProgramsPanel.h"
#include "main/MainWindow.h"
#include "paths/Paths.h"

namespace orvane::core {

bool MainWindow::OpenDatabases() {
    const QString program = state_.folders().programFolder;
    // Gives false so that each check can end with return fail().
    auto fail = [this] {
        state_.services().messageBoxes->show(this, QStringLiteral("数据库打开失败!程序关闭"), 0);
        state_.endProgram();
        return false;
    };

    if (!quickQueryDb_.open(paths::join(program, QStringLiteral("\\data\\Inquiry.dat")))) return fail();
    quickQuerySet_.attach(&quickQueryDb_);
    if (!appSitesDb_.open(paths::join(program, QStringLiteral("\\data\\Program.dat")))) return fail();
    appSitesSet_.attach(&appSitesDb_);
    if (!businessDb_.open(paths::join(program, QStringLiteral("\\data\\Business.dat")))) return fail();
    businessSet_.attach(&businessDb_);
    // The current folder's Business.dat opens too, but its result does not decide whether the
    // program goes on.
    businessDbSecond_.open(paths::join(state_.folders().currentFolder, QStringLiteral("\\data\\Business.dat")));
    programsPanel_->registerDropTarget();

    records::RecordTableEngine& tables = state_.recordTables();
    if (!tables.open(paths::join(program, ShortcutTableFile), ShortcutTableAlias)) return fail();
    if (!tables.open(paths::join(program, HotkeyTableFile), HotkeyTableAlias)) return fail();
    if (!tables.open(paths::join(program, QStringLiteral("\\data\\Information reminder.dat")), ReminderTableAlias))
        return fail();
    // The shortcut table is chosen only after all three tables have opened.
    tables.select(ShortcutTableAlias);
    return true;
}

}  // namespace orvane::core
