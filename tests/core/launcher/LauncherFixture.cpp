/*
 * Builds the launcher test fixture and its helpers. The constructor opens the shortcut and hotkey
 * tables in the program's temporary folder, builds a host widget holding the named units the panel
 * needs, creates the ProgramsPanel on it and shows it. The helpers append records, read whole
 * tables back, and read rows from the panel's list. The readers save and restore the current table
 * alias, so checking a table does not change which table the panel finds selected; the writers
 * leave the shortcut table current.
 */
#include "LauncherFixture.h"

#include "account/AccountFile.h"
#include "launcher/LauncherTables.h"
#include "paths/Paths.h"

#include <QPushButton>
#include <ostream>

namespace orvane::testing {

// Google Test finds this overload by argument-dependent lookup and uses it to print entries in
// failure messages.
void PrintTo(const ShortcutEntry& entry, std::ostream* out) {
    *out << "{" << entry.category.toStdString() << ", " << entry.name.toStdString() << ", " << entry.path.toStdString()
         << ", " << entry.hotkey << "}";
}

void PrintTo(const HotkeyEntry& entry, std::ostream* out) {
    *out << "{" << entry.identifier << ", " << entry.path.toStdString() << "}";
}

LauncherFixture::LauncherFixture() {
    records::RecordTableEngine& tables = state_->recordTables();
    // The hotkey table opens last, so the panel cannot lean on the order the tables were opened in.
    EXPECT_TRUE(tables.open(paths::join(folder_.path(), core::ShortcutTableFile), core::ShortcutTableAlias));
    EXPECT_TRUE(tables.open(paths::join(folder_.path(), core::HotkeyTableFile), core::HotkeyTableAlias));

    // The host gets the units the panel is given below: a main menu button, a main menu widget and
    // a child strip inside that menu. Object names are how the panel and the tests find them.
    host_ = std::make_unique<QWidget>();
    host_->resize(389, 538);
    auto* mainMenuButton = new QPushButton(host_.get());
    mainMenuButton->setObjectName(QStringLiteral("主菜单按钮"));
    auto* mainMenu = new QWidget(host_.get());
    mainMenu->setObjectName(QStringLiteral("主菜单图片框"));
    mainMenu->setGeometry(13, 24, 363, 466);
    auto* dateStrip = new QWidget(mainMenu);
    dateStrip->setObjectName(QStringLiteral("标签2"));
    // Created as a child of the host, so unit() finds the panel's boxes, edits and buttons by name
    // under the host.
    panel_ = new core::ProgramsPanel(*state_, host_.get());
    // The lambda counts each time the panel asks the host to hide its no-permission notice.
    panel_->setHostUnits({dateStrip, mainMenu, mainMenuButton, [this] { ++noPermissionNoticeHidden_; }});
    // Shown so that isVisible checks can be true; a child widget is never visible while its window
    // is hidden.
    host_->show();
}

LauncherFixture::~LauncherFixture() {
    // Pop-up menus are found as children of the host, so they are closed while the host still
    // exists.
    closeMenus();
    host_.reset();
}

QRadioButton* LauncherFixture::radio(const QString& word) const { return panel_->findChild<QRadioButton*>(word); }

QMenu* LauncherFixture::menu(const QString& title) const { return host_->findChild<QMenu*>(title); }

QWidget* LauncherFixture::unit(const QString& name) const { return host_->findChild<QWidget*>(name); }

// Leaves the shortcut table current. The count after appending is the new record's number, because
// records run from 1 to count.
int LauncherFixture::addEntry(const QString& category, const QString& name, const QString& path, double hotkey) {
    records::RecordTableEngine& tables = state_->recordTables();
    tables.select(core::ShortcutTableAlias);
    EXPECT_TRUE(tables.append({category, name, path, hotkey}));
    return tables.count();
}

int LauncherFixture::addHotkeyRecord(int identifier, const QString& path) {
    records::RecordTableEngine& tables = state_->recordTables();
    tables.select(core::HotkeyTableAlias);
    EXPECT_TRUE(tables.append({identifier, path}));
    const int record = tables.count();
    // Selects the shortcut table again, since the tests expect it to be current after hotkey
    // changes.
    tables.select(core::ShortcutTableAlias);
    return record;
}

QList<ShortcutEntry> LauncherFixture::shortcutEntries() {
    records::RecordTableEngine& tables = state_->recordTables();
    const QString wasCurrent = tables.currentAlias();
    tables.select(core::ShortcutTableAlias);
    QList<ShortcutEntry> entries;
    // Record numbers start at 1. goTo moves the current record that read uses.
    for (int record = 1; record <= tables.count(); ++record) {
        tables.goTo(record);
        entries.append(
            {tables.read(core::ShortcutRecord::Category).toString(), tables.read(core::ShortcutRecord::Name).toString(),
             tables.read(core::ShortcutRecord::Path).toString(), tables.read(core::ShortcutRecord::Hotkey).toDouble()});
    }
    tables.select(wasCurrent);
    return entries;
}

QList<HotkeyEntry> LauncherFixture::hotkeyEntries() {
    records::RecordTableEngine& tables = state_->recordTables();
    const QString wasCurrent = tables.currentAlias();
    tables.select(core::HotkeyTableAlias);
    QList<HotkeyEntry> entries;
    for (int record = 1; record <= tables.count(); ++record) {
        tables.goTo(record);
        entries.append(
            {tables.read(core::HotkeyRecord::Identifier).toInt(), tables.read(core::HotkeyRecord::Path).toString()});
    }
    tables.select(wasCurrent);
    return entries;
}

QStringList LauncherFixture::captions() const {
    QStringList texts;
    for (int row = 0; row < list()->count(); ++row) texts.append(list()->item(row)->text());
    return texts;
}

QList<int> LauncherFixture::rowRecords() const {
    QList<int> records;
    for (int row = 0; row < list()->count(); ++row) {
        records.append(list()->item(row)->data(core::LauncherList::RecordRole).toInt());
    }
    return records;
}

QList<int> LauncherFixture::rowImages() const {
    QList<int> images;
    for (int row = 0; row < list()->count(); ++row) {
        images.append(list()->item(row)->data(core::LauncherList::ImageRole).toInt());
    }
    return images;
}

// Takes the first row with that caption. An ASSERT failure here returns only from this helper, but
// it still marks the test as failed.
void LauncherFixture::selectRow(const QString& caption) {
    const int row = static_cast<int>(captions().indexOf(caption));
    ASSERT_GE(row, 0) << caption.toStdString();
    list()->setCurrentRow(row);
}

QString LauncherFixture::existingFile(const QString& relative) { return folder_.write(relative, "x"); }

// Writes two accounts, one whose category has the right and one whose does not, then sets the
// current user to one of them.
void LauncherFixture::logInWithPermission(bool permitted) {
    globals().AccountFilePath = paths::join(folder_.path(), QStringLiteral("\\data\\sysdl.dat"));
    core::AccountFile(*state_).WriteDefaultAccounts(
        {QStringLiteral("管理员"), QStringLiteral("用户")}, {QStringLiteral("a"), QStringLiteral("b")},
        {QStringLiteral("管理员"), QStringLiteral("用户")}, {QStringLiteral("管理员"), QStringLiteral("用户")},
        {QStringLiteral("真"), QStringLiteral("假")});
    globals().CurrentUser = permitted ? QStringLiteral("管理员") : QStringLiteral("用户");
}

void LauncherFixture::closeMenus() {
    // Returns early when there is no host, as in a destructor after a failed construction.
    if (!host_) return;
    for (QMenu* popup : host_->findChildren<QMenu*>()) popup->close();
}

}  // namespace orvane::testing
