/*
 * Opens every store the program needs at start-up and stops the program on the first that fails.
 * Each main-window section opens its own stores first, then three record tables are opened from
 * the program folder under their aliases. Any failure shows a message naming the file, built by
 * storeOpenFailureText from what is found on disk, and ends the program.
 */
#include "launcher/LauncherTables.h"
#include "launcher/ProgramsPanel.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowSection.h"
#include "paths/Paths.h"
#include "program/ProgramState.h"

#include <QDir>
#include <QFileInfo>

namespace orvane::core {

QString storeOpenFailureText(const QString& file) {
    const QFileInfo info(file);
    const QString shown = QDir::toNativeSeparators(file);
    QString found;
    // The checks run from existence down to readability, so the first that fails names the cause.
    // For example, a path naming a folder gets the folder message, not the unreadable one. A file
    // that passes them all is taken to be of another format or damaged.
    if (!info.exists())
        found = QStringLiteral("文件“%1”不存在。").arg(shown);
    else if (info.isDir())
        found = QStringLiteral("“%1”是一个文件夹，不是数据库文件。").arg(shown);
    else if (!info.isFile())
        found = QStringLiteral("“%1”不是普通文件。").arg(shown);
    else if (!info.isReadable())
        found = QStringLiteral("文件“%1”无法读取。").arg(shown);
    else
        found = QStringLiteral("文件“%1”不是本程序的数据库，或已损坏。").arg(shown);
    return QStringLiteral("数据库打开失败!程序关闭\n") + found;
}

bool MainWindow::OpenDatabases() {
    const QString program = state_.folders().programFolder;
    // Shows the message, ends the program and returns false, so each caller can return its result
    // at once.
    auto fail = [this](const QString& file) {
        state_.services().messageBoxes->show(this, storeOpenFailureText(file), services::MessageIcon::None);
        state_.endProgram();
        return false;
    };

    for (const auto& section : state_.sections) {
        // An empty result means the section opened; otherwise it is the failing file, and later
        // sections are never opened.
        const QString failed = section->openStores(*this);
        if (!failed.isEmpty()) return fail(failed);
    }
    // Reached only once every section's stores have opened.
    programsPanel_->registerDropTarget();

    records::RecordTableEngine& tables = state_.recordTables();
    struct Table {
        QString file;
        QString alias;
    };
    const Table opened[] = {
        {paths::join(program, ShortcutTableFile), ShortcutTableAlias},
        {paths::join(program, HotkeyTableFile), HotkeyTableAlias},
        {paths::join(program, QStringLiteral("\\data\\Information reminder.dat")), ReminderTableAlias},
    };
    for (const Table& table : opened)
        if (!tables.open(table.file, table.alias)) return fail(table.file);
    // Runs only after all three tables have opened.
    tables.select(ShortcutTableAlias);
    return true;
}

}  // namespace orvane::core
