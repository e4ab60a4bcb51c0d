/*
 * Tests the launcher's Alt-key hotkeys. Holding Alt over a selected row shows every row's key as
 * its caption. Alt with a free key stores the key's code in the entry, registers it with the fake
 * hotkey service and writes a hotkey record linking the identifier to the path. A press of a
 * registered identifier opens that record's path, checked against the lock and the user's right.
 * RegisterStoredHotkeys registers the stored keys again at start. The key-to-code conversions and
 * the hotkey text functions are tested alone.
 */
#include "LauncherFixture.h"
#include "launcher/LauncherTables.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <optional>

namespace orvane::testing {
namespace {

const QString kCommon = QStringLiteral("常用软件");
// Alt pressed alone: no modifier and no other key.
const QKeyCombination kAlt(Qt::Key_Alt);
QKeyCombination altWith(Qt::Key key) { return QKeyCombination(Qt::AltModifier, key); }

class LauncherHotkeysTest : public LauncherFixture {
protected:
    void SetUp() override {
        // The launcher is locked unless the settings say otherwise; pressed keys act for a user
        // with the right.
        logInWithPermission(true);
        // Codes in the hotkey field: 112 is F1's code and 65 is A's; "浏览器" has no key, and the
        // "文档" entry holds 70, F's code.
        addEntry(kCommon, QStringLiteral("帮助"), QStringLiteral("/opt/help.exe"), 112);
        addEntry(kCommon, QStringLiteral("编辑器"), QStringLiteral("/opt/edit.exe"), 65);
        addEntry(kCommon, QStringLiteral("浏览器"), QStringLiteral("/opt/web/web.exe"));
        addEntry(QStringLiteral("文档"), QStringLiteral("报告"), QStringLiteral("/docs/r.pdf"), 70);
        globals().LauncherCategory = kCommon;
        panel_->RefreshProgramList();
    }
    const QStringList normalCaptions{QStringLiteral("帮助"), QStringLiteral("编辑器"), QStringLiteral("浏览器")};
};

// F1's code 112 shows as "ALT+p", the character with that code. The test expects a setting of 255
// while Alt is held and 0 once it is released.
TEST_F(LauncherHotkeysTest, AltShowsEveryRowsHotkeyUntilReleased) {
    selectRow(QStringLiteral("浏览器"));
    panel_->ProgramsListKeyDown(kAlt);
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("ALT+p"), QStringLiteral("ALT+A"), QStringLiteral("无")}));
    EXPECT_EQ(panel_->hotkeyDisplaySetting(), 255);

    panel_->ProgramsListKeyUp(kAlt);
    EXPECT_EQ(captions(), normalCaptions);
    EXPECT_EQ(panel_->hotkeyDisplaySetting(), 0);
}

TEST_F(LauncherHotkeysTest, AltWithoutSelectionShowsNothing) {
    panel_->ProgramsListKeyDown(kAlt);
    EXPECT_EQ(captions(), normalCaptions);
    EXPECT_EQ(panel_->hotkeyDisplaySetting(), 0);
}

// The stored code is the key's character, 'W'. The hotkey record takes the identifier the fake
// handed out and the entry's path, and the shortcut table is current afterwards.
TEST_F(LauncherHotkeysTest, AltAndAFreeKeyAssignsAndRegistersIt) {
    selectRow(QStringLiteral("浏览器"));
    panel_->ProgramsListKeyDown(altWith(Qt::Key_W));
    EXPECT_EQ(shortcutEntries()[2].hotkey, 'W');
    EXPECT_EQ(list()->item(2)->text(), QStringLiteral("ALT+W"));
    ASSERT_EQ(fakes_.hotkeys->active.size(), 1);
    EXPECT_EQ(fakes_.hotkeys->active[0].combination, altWith(Qt::Key_W));
    EXPECT_EQ(hotkeyEntries(),
              (QList<HotkeyEntry>{{fakes_.hotkeys->active[0].identifier, QStringLiteral("/opt/web/web.exe")}}));
    EXPECT_EQ(state().recordTables().currentAlias(), core::ShortcutTableAlias);
}

TEST_F(LauncherHotkeysTest, AKeyTakenByAnyEntryIsRefusedSilently) {
    // A: the entry's own key; F: a key of another category's entry; F1 (stored 112): another entry's key.
    for (Qt::Key taken : {Qt::Key_A, Qt::Key_F, Qt::Key_F1}) {
        SCOPED_TRACE(taken);
        selectRow(taken == Qt::Key_A ? QStringLiteral("编辑器") : QStringLiteral("浏览器"));
        // The entry's own key, a key held in another category and another entry's F1 are all
        // refused with no message, so nothing is stored, registered or written.
        panel_->ProgramsListKeyDown(altWith(taken));
    }
    EXPECT_EQ(shortcutEntries()[1].hotkey, 65);
    EXPECT_EQ(shortcutEntries()[2].hotkey, 0);
    EXPECT_EQ(captions(), normalCaptions);
    EXPECT_TRUE(fakes_.hotkeys->active.isEmpty());
    EXPECT_TRUE(fakes_.hotkeys->unregistered.isEmpty());
    EXPECT_TRUE(hotkeyEntries().isEmpty());
    EXPECT_TRUE(fakes_.messageBoxes->shown.isEmpty());
}

// Three presses write nothing: with no selection, with Shift added to Alt, and with no modifier at
// all.
TEST_F(LauncherHotkeysTest, AltKeyWithoutSelectionOrWithOtherModifiersWritesNothing) {
    panel_->ProgramsListKeyDown(altWith(Qt::Key_W));
    selectRow(QStringLiteral("浏览器"));
    panel_->ProgramsListKeyDown(QKeyCombination(Qt::AltModifier | Qt::ShiftModifier, Qt::Key_W));
    panel_->ProgramsListKeyDown(QKeyCombination(Qt::Key_W));
    EXPECT_EQ(shortcutEntries()[2].hotkey, 0);
    EXPECT_TRUE(fakes_.hotkeys->active.isEmpty());
    EXPECT_TRUE(hotkeyEntries().isEmpty());
}

// Giving the row a new key unregisters the identifier of its earlier key. The new key is then
// registered, and the only hotkey record holds the new identifier.
TEST_F(LauncherHotkeysTest, ReassigningUnregistersTheOldRegistration) {
    selectRow(QStringLiteral("浏览器"));
    panel_->ProgramsListKeyDown(altWith(Qt::Key_W));
    ASSERT_EQ(hotkeyEntries().size(), 1);
    const int first = hotkeyEntries()[0].identifier;

    panel_->ProgramsListKeyDown(altWith(Qt::Key_Q));
    EXPECT_EQ(fakes_.hotkeys->unregistered, QList<int>{first});
    ASSERT_EQ(fakes_.hotkeys->active.size(), 1);
    EXPECT_EQ(fakes_.hotkeys->active[0].combination, altWith(Qt::Key_Q));
    EXPECT_EQ(hotkeyEntries(),
              (QList<HotkeyEntry>{{fakes_.hotkeys->active[0].identifier, QStringLiteral("/opt/web/web.exe")}}));
    EXPECT_EQ(shortcutEntries()[2].hotkey, 'Q');
}

TEST_F(LauncherHotkeysTest, PressedHotkeyOpensItsEntry) {
    addHotkeyRecord(4, QStringLiteral("/opt/help.exe"));
    addHotkeyRecord(5, QStringLiteral("/opt/web/web.exe"));
    // Identifier 99 has no hotkey record, so only the press of 5 opens a path, with the path's
    // folder as working folder.
    fakes_.hotkeys->press(5);
    fakes_.hotkeys->press(99);
    ASSERT_EQ(fakes_.shell->openedPaths.size(), 1);
    EXPECT_EQ(fakes_.shell->openedPaths[0].path, QStringLiteral("/opt/web/web.exe"));
    EXPECT_EQ(fakes_.shell->openedPaths[0].workingFolder, QStringLiteral("/opt/web"));
    EXPECT_EQ(state().recordTables().currentAlias(), core::ShortcutTableAlias);
}

// The lock is read at every press: users log in and out, and the lock changes, while the keys stay
// registered.
TEST_F(LauncherHotkeysTest, AHotkeyOfALockedLauncherStartsNothingForAUserWithoutTheRight) {
    addHotkeyRecord(8, QStringLiteral("/opt/help.exe"));
    struct Case {
        const char* lock;  // as stored; anything but "0" locks, an empty value too
        const char* user;
        bool opens;
    };
    // The last case repeats the first after a case that opens, which shows the lock and the user
    // are read again at each press.
    const Case cases[] = {
        {"1", "用户", false}, {"", "用户", false}, {"0", "用户", true}, {"1", "管理员", true}, {"1", "用户", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "lock " << c.lock << ", " << c.user);
        program_.setSetting(QStringLiteral("Lock"), QStringLiteral("快捷程序"), QString::fromUtf8(c.lock));
        globals().CurrentUser = QString::fromUtf8(c.user);
        fakes_.shell->openedPaths.clear();
        fakes_.hotkeys->press(8);
        EXPECT_EQ(fakes_.shell->openedPaths.size(), c.opens ? 1 : 0);
        // Hotkeys open paths through the shell and never start programs.
        EXPECT_TRUE(fakes_.shell->startedPrograms.isEmpty());
    }
}

TEST_F(LauncherHotkeysTest, KeyEventsOnTheListDriveTheHotkeyCommands) {
    selectRow(QStringLiteral("浏览器"));
    QTest::keyPress(list(), Qt::Key_Alt);
    EXPECT_EQ(panel_->hotkeyDisplaySetting(), 255);
    QTest::keyRelease(list(), Qt::Key_Alt);
    EXPECT_EQ(panel_->hotkeyDisplaySetting(), 0);
    EXPECT_EQ(captions(), normalCaptions);

    selectRow(QStringLiteral("浏览器"));
    // Pressing Z with Alt held assigns the key and relabels the row at once.
    QTest::keyPress(list(), Qt::Key_Z, Qt::AltModifier);  // Alt goes down first, then Z
    EXPECT_EQ(list()->item(2)->text(), QStringLiteral("ALT+Z"));
    EXPECT_EQ(shortcutEntries()[2].hotkey, 'Z');
    // Releasing Alt restores the plain captions.
    QTest::keyRelease(list(), Qt::Key_Z, Qt::AltModifier);  // Z comes up, then Alt
    EXPECT_EQ(captions(), normalCaptions);
}

TEST_F(LauncherHotkeysTest, ModifierKeysPressedWithAltAreNoHotkey) {
    for (Qt::Key modifier : {Qt::Key_Shift, Qt::Key_Control}) {
        SCOPED_TRACE(modifier);
        selectRow(QStringLiteral("浏览器"));
        // Shift or Control pressed while Alt is held is never taken as the key to assign.
        QTest::keyPress(list(), modifier, Qt::AltModifier);
        QTest::keyRelease(list(), modifier, Qt::AltModifier);
    }
    EXPECT_EQ(shortcutEntries()[2].hotkey, 0);
    EXPECT_TRUE(fakes_.hotkeys->active.isEmpty());
    EXPECT_TRUE(hotkeyEntries().isEmpty());
}

TEST_F(LauncherHotkeysTest, StoredHotkeysAreRegisteredAgainAtStart) {
    // Identifiers of an earlier run: one for a path still holding a key, one for a purged entry.
    addHotkeyRecord(900001, QStringLiteral("/opt/help.exe"));
    addHotkeyRecord(900002, QStringLiteral("/opt/gone.exe"));
    // The stored keys F1, A and F are registered in record order. The record for /opt/help.exe
    // gets the new identifier in place, the record for /opt/gone.exe keeps its old one, and
    // records for the other two paths are appended. No old identifier is unregistered.
    panel_->RegisterStoredHotkeys();

    QList<QKeyCombination> keys;
    for (const HotkeyRegistration& registration : fakes_.hotkeys->active) keys.append(registration.combination);
    EXPECT_EQ(keys, (QList<QKeyCombination>{altWith(Qt::Key_F1), altWith(Qt::Key_A), altWith(Qt::Key_F)}));
    EXPECT_TRUE(fakes_.hotkeys->unregistered.isEmpty());
    const QList<HotkeyRegistration>& active = fakes_.hotkeys->active;
    EXPECT_EQ(hotkeyEntries(), (QList<HotkeyEntry>{{active[0].identifier, QStringLiteral("/opt/help.exe")},
                                                   {900002, QStringLiteral("/opt/gone.exe")},
                                                   {active[1].identifier, QStringLiteral("/opt/edit.exe")},
                                                   {active[2].identifier, QStringLiteral("/docs/r.pdf")}}));
    EXPECT_EQ(state().recordTables().currentAlias(), core::ShortcutTableAlias);

    fakes_.hotkeys->press(active[1].identifier);
    ASSERT_EQ(fakes_.shell->openedPaths.size(), 1);
    EXPECT_EQ(fakes_.shell->openedPaths[0].path, QStringLiteral("/opt/edit.exe"));
}

TEST_F(LauncherHotkeysTest, OfEntriesSharingAPathTheLastKeyIsRegisteredAtStart) {
    // This adds a second entry on /opt/help.exe, record 5, with key H. Only H is registered for
    // that path, in the place of the path's first entry, and F1 is not registered at all; the path
    // still has a single hotkey record.
    addEntry(QStringLiteral("游戏"), QStringLiteral("帮助2"), QStringLiteral("/opt/help.exe"), 'H');
    panel_->RegisterStoredHotkeys();
    QList<QKeyCombination> keys;
    for (const HotkeyRegistration& registration : fakes_.hotkeys->active) keys.append(registration.combination);
    EXPECT_EQ(keys, (QList<QKeyCombination>{altWith(Qt::Key_H), altWith(Qt::Key_A), altWith(Qt::Key_F)}));
    EXPECT_EQ(hotkeyEntries().value(0).path, QStringLiteral("/opt/help.exe"));
    EXPECT_EQ(hotkeyEntries().size(), 3);
}

TEST_F(LauncherHotkeysTest, AKeyTheSystemRefusesStaysStoredAndCanBeGivenAgain) {
    // A refused key stays in the entry's field, but no hotkey record is written for its path.
    fakes_.hotkeys->refusedKeys = {Qt::Key_A};
    panel_->RegisterStoredHotkeys();
    EXPECT_EQ(shortcutEntries()[1].hotkey, 65);
    for (const HotkeyEntry& entry : hotkeyEntries()) EXPECT_NE(entry.path, QStringLiteral("/opt/edit.exe"));

    // Refused again when given to another entry: the key is stored there and is still free.
    selectRow(QStringLiteral("浏览器"));
    // Because the refused key is not registered, it counts as free and is stored in this entry as
    // well; the record appended for the path has identifier 0.
    panel_->ProgramsListKeyDown(altWith(Qt::Key_A));
    panel_->ProgramsListKeyUp(kAlt);
    EXPECT_EQ(shortcutEntries()[2].hotkey, 65);
    EXPECT_EQ(hotkeyEntries().last(), (HotkeyEntry{0, QStringLiteral("/opt/web/web.exe")}));

    fakes_.hotkeys->refusedKeys.clear();
    selectRow(QStringLiteral("帮助"));
    panel_->ProgramsListKeyDown(altWith(Qt::Key_A));
    panel_->ProgramsListKeyUp(kAlt);
    EXPECT_EQ(shortcutEntries()[0].hotkey, 65);
    ASSERT_FALSE(fakes_.hotkeys->active.isEmpty());
    EXPECT_EQ(fakes_.hotkeys->active.last().combination, altWith(Qt::Key_A));

    // Now registered, the key is taken again.
    selectRow(QStringLiteral("浏览器"));
    // Once registered, A is taken: nothing new is registered, and the last hotkey record is still
    // the one with identifier 0.
    panel_->ProgramsListKeyDown(altWith(Qt::Key_A));
    panel_->ProgramsListKeyUp(kAlt);
    EXPECT_EQ(fakes_.hotkeys->active.last().combination, altWith(Qt::Key_A));
    EXPECT_EQ(hotkeyEntries().last(), (HotkeyEntry{0, QStringLiteral("/opt/web/web.exe")}));
}

// Return and the keypad's Enter share code 13; Meta and unknown keys have no code (0). Other codes
// round-trip through keyOfStoredCode, and codes with no key come back as Key_unknown.
TEST(LauncherKeyCodes, KeysAndTheCodesTheHotkeyFieldStoresConvertBothWays) {
    const std::pair<Qt::Key, int> keys[] = {
        {Qt::Key_A, 65},       {Qt::Key_Z, 90},      {Qt::Key_0, 48},      {Qt::Key_9, 57},
        {Qt::Key_F1, 112},     {Qt::Key_F12, 123},   {Qt::Key_Alt, 18},    {Qt::Key_Shift, 16},
        {Qt::Key_Control, 17}, {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},  {Qt::Key_Space, 32},
        {Qt::Key_Left, 37},    {Qt::Key_Delete, 46}, {Qt::Key_unknown, 0}, {Qt::Key_Meta, 0},
    };
    for (const auto& [key, code] : keys) EXPECT_EQ(core::storedKeyCode(key), code) << key;
    // Back from a stored code to the key it is registered as; the keypad's Enter comes back as Return.
    for (const auto& [key, code] : keys) {
        if (code == 0) continue;
        EXPECT_EQ(core::keyOfStoredCode(code), key == Qt::Key_Enter ? Qt::Key_Return : key) << code;
    }
    for (int code : {112 + 23, 36, 33, 9}) EXPECT_EQ(core::storedKeyCode(core::keyOfStoredCode(code)), code) << code;
    for (int code : {0, 7, 64, 91, 97, 111, 136, 255, -1})
        EXPECT_EQ(core::keyOfStoredCode(code), Qt::Key_unknown) << code;
    // Codes come back from the table as numbers, whole or not quite.
    const std::pair<QVariant, int> stored[] = {{65, 65}, {65.0, 65},     {64.9999999, 65}, {QStringLiteral("112"), 112},
                                               {0, 0},   {QVariant(), 0}};
    // Stored values are rounded: 64.9999999 gives 65, the text "112" gives 112, and an empty
    // QVariant gives 0.
    for (const auto& [value, code] : stored)
        EXPECT_EQ(core::storedKeyCode(value), code) << value.toString().toStdString();
}

// The list's keyDown drops the keypad modifier and reports Alt pressed alone with no modifier.
// Shift pressed while Alt is held is reported with both modifiers, and Meta, which has no stored
// code, is not reported.
TEST_F(LauncherHotkeysTest, TheListReportsKeysWithTheirModifiers) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers held;
        std::optional<QKeyCombination> reported;
    };
    const Case cases[] = {
        {Qt::Key_W, Qt::AltModifier | Qt::KeypadModifier, QKeyCombination(Qt::AltModifier, Qt::Key_W)},
        {Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier,
         QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_W)},
        {Qt::Key_Alt, Qt::AltModifier, QKeyCombination(Qt::Key_Alt)},
        {Qt::Key_Shift, Qt::AltModifier, QKeyCombination(Qt::AltModifier | Qt::ShiftModifier, Qt::Key_Shift)},
        {Qt::Key_Meta, Qt::AltModifier, std::nullopt},  // no stored code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::optional<QKeyCombination> reported;
        const QMetaObject::Connection connection =
            QObject::connect(list(), &core::LauncherList::keyDown, [&](QKeyCombination key) { reported = key; });
        QKeyEvent press(QEvent::KeyPress, c.key, c.held);
        QApplication::sendEvent(list(), &press);
        // Disconnecting on every pass keeps the lambda, which captures this pass's local by
        // reference, from running after that local is gone.
        QObject::disconnect(connection);
        EXPECT_EQ(reported, c.reported);
    }
}

// A value too small to be a key (5e-8) shows "无"; hotkeyFieldEquals accepts 65.00000005 as 65 but
// not 65.001.
TEST(LauncherHotkeyText, ShowsTheKeyCharacterOrNone) {
    EXPECT_EQ(core::hotkeyText(112), QStringLiteral("ALT+p"));
    EXPECT_EQ(core::hotkeyText(65.0), QStringLiteral("ALT+A"));
    EXPECT_EQ(core::hotkeyText(0), QStringLiteral("无"));
    EXPECT_EQ(core::hotkeyText(5e-8), QStringLiteral("无"));
    EXPECT_TRUE(core::hotkeyFieldEquals(65.00000005, 65));
    EXPECT_FALSE(core::hotkeyFieldEquals(65.001, 65));
}

}  // namespace
}  // namespace orvane::testing
