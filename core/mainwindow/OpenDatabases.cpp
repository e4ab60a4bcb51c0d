#include "launcher/LauncherTables.h"
#include "launcher/ProgramsPanel.h"
#include "mainwindow/MainWindow.h"
#include "paths/Paths.h"
#include "program/ProgramState.h"

#include <QSqlDatabase>
#include <QStringList>

namespace orvane::core {

namespace {

// The table each shipped database holds. An empty file or any other database opens as SQLite
// without a word, so a store counts as open only when its table is there.
const QString SiteTable = QStringLiteral("Program");
const QString BusinessTable = QStringLiteral("Business");

bool openStore(database::DatabaseConnection& connection, const QString& file, const QString& table) {
    return connection.open(file) && connection.database().tables().contains(table);
}

}  // namespace

bool MainWindow::OpenDatabases() {
    const QString program = state_.folders().programFolder;
    auto fail = [this] {
        state_.services().messageBoxes->show(this, QStringLiteral("数据库打开失败!程序关闭"),
                                             services::MessageIcon::None);
        state_.endProgram();
        return false;
    };

    if (!openStore(quickQueryDb_, paths::join(program, QStringLiteral("\\data\\Inquiry.dat")), SiteTable))
        return fail();
    quickQuerySet_.attach(&quickQueryDb_);
    if (!openStore(appSitesDb_, paths::join(program, QStringLiteral("\\data\\Program.dat")), SiteTable)) return fail();
    appSitesSet_.attach(&appSitesDb_);
    if (!openStore(businessDb_, paths::join(program, QStringLiteral("\\data\\Business.dat")), BusinessTable))
        return fail();
    businessSet_.attach(&businessDb_);
    businessDbSecond_.open(paths::join(state_.folders().currentFolder, QStringLiteral("\\data\\Business.dat")));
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
