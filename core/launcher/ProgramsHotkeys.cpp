#include "app/ProgramState.h"
#include "launcher/LauncherTables.h"
#include "launcher/ProgramsPanel.h"

namespace orvane::core {

namespace {
constexpr int vkAlt = 18;
constexpr int altOnly = 4;
constexpr int altModifier = 1;
constexpr int hotkeyViewShown = 255;
}  // namespace

void ProgramsPanel::ProgramsListKeyDown(int keyCode, int modifierState) {
    if (keyCode == vkAlt && selectedRecord() != 0) {
        list_->setHotkeyDisplay(hotkeyViewShown);
        records::RecordTableEngine& tables = shortcutTable();
        for (int row = 0; row < list_->count(); ++row) {
            QListWidgetItem* item = list_->item(row);
            tables.goTo(item->data(LauncherList::RecordRole).toInt());
            item->setText(hotkeyText(tables.read(ShortcutRecord::Hotkey)));
        }
    }
    if (modifierState != altOnly) return;
    QListWidgetItem* selected = list_->selectedItems().value(0);
    if (!selected) return;
    records::RecordTableEngine& tables = shortcutTable();
    tables.goFirst();
    wantedKeyCode_ = keyCode;
    if (tables.findForward([this] { return ShortcutHotkeyMatches(); })) return;
    selected->setText(hotkeyText(keyCode));
    tables.goTo(selected->data(LauncherList::RecordRole).toInt());
    tables.write(ShortcutRecord::Hotkey, keyCode);
    RegisterProgramHotkey(tables.read(ShortcutRecord::Path).toString(), keyCode);
}

void ProgramsPanel::ProgramsListKeyUp(int keyCode, int) {
    if (keyCode != vkAlt) return;
    list_->setHotkeyDisplay(0);
    RefreshProgramList();
}

void ProgramsPanel::RegisterProgramHotkey(const QString& path, int keyCode) {
    records::RecordTableEngine& tables = state_.recordTables();
    services::Hotkeys& hotkeys = *state_.services().hotkeys;
    if (tables.select(HotkeyTableAlias)) {
        tables.goFirst();
        registeringPath_ = path;
        if (tables.findForward([this] { return HotkeyPathMatchesForRegister(); })) {
            hotkeys.unregisterHotkey(tables.read(HotkeyRecord::Identifier).toInt());
            tables.write(HotkeyRecord::Identifier, hotkeys.registerHotkey(altModifier, keyCode));
        } else {
            tables.append({hotkeys.registerHotkey(altModifier, keyCode), path});
        }
    }
    tables.select(ShortcutTableAlias);
}

void ProgramsPanel::ProgramHotkeyPressed(int identifier) {
    records::RecordTableEngine& tables = state_.recordTables();
    QString path;
    bool found = false;
    if (tables.select(HotkeyTableAlias)) {
        tables.goFirst();
        found = tables.findForward([&] { return tables.read(HotkeyRecord::Identifier).toInt() == identifier; });
        if (found) path = tables.read(HotkeyRecord::Path).toString();
    }
    tables.select(ShortcutTableAlias);
    if (found) state_.services().shell->openPath(path, folderOfPath(path));
}

bool ProgramsPanel::ShortcutHotkeyMatches() {
    return hotkeyFieldEquals(state_.recordTables().read(ShortcutRecord::Hotkey), wantedKeyCode_);
}

bool ProgramsPanel::HotkeyPathMatchesForRegister() {
    return state_.recordTables().read(HotkeyRecord::Path).toString() == registeringPath_;
}

}  // namespace orvane::core
