#include "account/AccountFile.h"
#include "launcher/LauncherTables.h"
#include "launcher/ProgramsPanel.h"
#include "program/ProgramState.h"
#include "program/Settings.h"

#include <QHash>

namespace orvane::core {

namespace {
constexpr int hotkeyViewShown = 255;

// The launcher's section lock holds for its hotkeys as for its menu button: a locked launcher is
// closed to a user whose category lacks the right. Asked at every press, since the lock and the
// user change while the keys stay registered.
bool launcherOpenToCurrentUser(ProgramState& state) {
    if (settings::isOn(state.folders(), settings::sectionLock(QStringLiteral("快捷程序")))) return true;
    QString category;
    return HasPermission(state, state.globals().CurrentUser, category);
}
}  // namespace

void ProgramsPanel::ProgramsListKeyDown(QKeyCombination key) {
    if (key.key() == Qt::Key_Alt && selectedRecord() != 0) {
        list_->setHotkeyDisplay(hotkeyViewShown);
        // Each row carries its entry's hotkey from the load, which every change here keeps up to date.
        list_->setUpdatesEnabled(false);
        for (int row = 0; row < list_->count(); ++row) {
            QListWidgetItem* item = list_->item(row);
            item->setText(hotkeyText(item->data(LauncherList::HotkeyRole)));
        }
        list_->setUpdatesEnabled(true);
    }
    if (key.keyboardModifiers() != Qt::AltModifier) return;
    const int keyCode = storedKeyCode(key.key());
    if (keyCode == 0) return;
    QListWidgetItem* selected = list_->selectedItems().value(0);
    if (!selected) return;
    records::RecordTableEngine& tables = shortcutTable();
    tables.goFirst();
    // A key that another entry holds is taken, unless the system refused it in this run.
    const auto holdsTheKey = [&] { return hotkeyFieldEquals(tables.read(ShortcutRecord::Hotkey), keyCode); };
    if (!refusedKeys_.contains(keyCode) && tables.findForward(holdsTheKey)) return;
    selected->setText(hotkeyText(keyCode));
    selected->setData(LauncherList::HotkeyRole, keyCode);
    tables.goTo(selected->data(LauncherList::RecordRole).toInt());
    tables.write(ShortcutRecord::Hotkey, keyCode);
    RegisterProgramHotkey(tables.read(ShortcutRecord::Path).toString(), keyCode);
}

void ProgramsPanel::ProgramsListKeyUp(QKeyCombination key) {
    if (key.key() != Qt::Key_Alt) return;
    list_->setHotkeyDisplay(0);
    RefreshProgramList();
}

int ProgramsPanel::registerAltKey(int keyCode) {
    const int identifier =
        state_.services().hotkeys->registerHotkey(QKeyCombination(Qt::AltModifier, keyOfStoredCode(keyCode)));
    if (identifier == 0)
        refusedKeys_.insert(keyCode);
    else
        refusedKeys_.remove(keyCode);
    return identifier;
}

void ProgramsPanel::RegisterProgramHotkey(const QString& path, int keyCode) {
    records::RecordTableEngine& tables = state_.recordTables();
    if (tables.select(HotkeyTableAlias)) {
        tables.goFirst();
        if (tables.findForward([&] { return tables.read(HotkeyRecord::Path).toString() == path; })) {
            state_.services().hotkeys->unregisterHotkey(tables.read(HotkeyRecord::Identifier).toInt());
            tables.write(HotkeyRecord::Identifier, registerAltKey(keyCode));
        } else {
            tables.append({registerAltKey(keyCode), path});
        }
    }
    tables.select(ShortcutTableAlias);
}

void ProgramsPanel::RegisterStoredHotkeys() {
    records::RecordTableEngine& tables = state_.recordTables();
    if (!tables.select(ShortcutTableAlias)) return;
    // The keys to register by path, in table order: of several entries sharing a path the last
    // one's key wins, as it does when keys are given one after the other.
    QList<QString> paths;
    QHash<QString, int> keyOfPath;
    QSet<int> keys;
    tables.goFirst();
    const int total = tables.count();
    for (int i = 0; i < total; ++i, tables.skip()) {
        const QVariant stored = tables.read(ShortcutRecord::Hotkey);
        if (hotkeyFieldEquals(stored, 0)) continue;
        const int key = storedKeyCode(stored);
        const QString path = tables.read(ShortcutRecord::Path).toString();
        if (!keyOfPath.contains(path)) paths.append(path);
        keyOfPath.insert(path, key);
    }
    if (paths.isEmpty()) return;

    // The identifiers stored by an earlier run name no registration of this one: none is
    // unregistered, each is replaced by the new registration's identifier.
    QHash<QString, int> identifiers;
    for (const QString& path : paths) {
        const int key = keyOfPath.value(path);
        // A key that an earlier entry already holds stays with it; this entry keeps its key stored.
        if (keys.contains(key)) continue;
        const int identifier = registerAltKey(key);
        if (identifier == 0) continue;
        keys.insert(key);
        identifiers.insert(path, identifier);
    }

    tables.select(HotkeyTableAlias);
    {
        const records::RecordTableEngine::Batch batch(tables);
        tables.goFirst();
        const int records = tables.count();
        for (int i = 0; i < records; ++i, tables.skip()) {
            const QString path = tables.read(HotkeyRecord::Path).toString();
            const auto found = identifiers.constFind(path);
            if (found == identifiers.constEnd()) continue;
            tables.write(HotkeyRecord::Identifier, *found);
            identifiers.erase(found);
        }
        for (const QString& path : paths) {
            if (identifiers.contains(path)) tables.append({identifiers.value(path), path});
        }
    }
    tables.select(ShortcutTableAlias);
}

void ProgramsPanel::ProgramHotkeyPressed(int identifier) {
    if (!launcherOpenToCurrentUser(state_)) return;
    records::RecordTableEngine& tables = state_.recordTables();
    QString path;
    bool found = false;
    if (tables.select(HotkeyTableAlias)) {
        tables.goFirst();
        found = tables.findForward([&] { return tables.read(HotkeyRecord::Identifier).toInt() == identifier; });
        if (found) path = tables.read(HotkeyRecord::Path).toString();
    }
    tables.select(ShortcutTableAlias);
    if (found) openEntry(path);
}

}  // namespace orvane::core
