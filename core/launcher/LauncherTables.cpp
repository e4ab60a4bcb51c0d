/*
 * Converts between Qt keys and the numeric codes kept in a launcher entry's hotkey field, turns a
 * stored code into hotkey text, takes the folder part of a path, and removes launcher entries
 * whose files are gone. The two key conversions mirror each other, and the variant overloads
 * accept stored values that are not exact whole numbers.
 */
#include "launcher/LauncherTables.h"

#include "program/ProgramState.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace orvane::core {

namespace {

constexpr double hotkeyTolerance = 1e-7;

// The keys outside letters, digits and F-keys that have a stored code.
struct StoredKey {
    Qt::Key key;
    int code;
};
constexpr StoredKey storedKeys[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},   {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},  {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},  {Qt::Key_Alt, 18},  {Qt::Key_Escape, 27}, {Qt::Key_Space, 32},  {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},  {Qt::Key_Home, 36},   {Qt::Key_Left, 37},   {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},    {Qt::Key_Down, 40}, {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46},
};

constexpr int storedF1 = 112;

}  // namespace

int storedKeyCode(Qt::Key qtKey) {
    // Qt's letter and digit key values equal their ASCII codes, which the stored codes also use,
    // so these pass through unchanged (Qt::Key_A gives 65).
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;
    // The F-keys are contiguous in both numberings: F3 gives 112 + (F3 - F1) = 114.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return storedF1 + (qtKey - Qt::Key_F1);
    for (const StoredKey& stored : storedKeys)
        if (stored.key == qtKey) return stored.code;
    // 0 tells callers the key cannot be stored, and they skip it.
    return 0;
}

Qt::Key keyOfStoredCode(int code) {
    if (code >= 'A' && code <= 'Z') return static_cast<Qt::Key>(Qt::Key_A + (code - 'A'));
    if (code >= '0' && code <= '9') return static_cast<Qt::Key>(Qt::Key_0 + (code - '0'));
    // The upper bound keeps the same span as F1..F24, so 135 still maps back to F24 and 136 does
    // not.
    if (code >= storedF1 && code <= storedF1 + (Qt::Key_F24 - Qt::Key_F1))
        return static_cast<Qt::Key>(Qt::Key_F1 + (code - storedF1));
    // The first of the table's keys for a code: Return, not the keypad's Enter.
    for (const StoredKey& stored : storedKeys)
        if (stored.code == code) return stored.key;
    return Qt::Key_unknown;
}

int storedKeyCode(const QVariant& stored) { return static_cast<int>(std::lround(stored.toDouble())); }

bool hotkeyFieldEquals(const QVariant& stored, int keyCode) {
    const int code = storedKeyCode(stored);
    // Both tests are needed: the rounded code must match, and the stored number must be that whole
    // code.
    return code == keyCode && std::fabs(stored.toDouble() - code) <= hotkeyTolerance;
}

QString hotkeyText(const QVariant& stored) {
    if (hotkeyFieldEquals(stored, 0)) return QStringLiteral("无");
    // Only the low byte is kept and read as a Latin-1 character; for a letter or digit code that
    // is the key's own character, so 65 gives "ALT+A".
    const char keyCharacter = static_cast<char>(static_cast<unsigned char>(storedKeyCode(stored) & 0xff));
    return QStringLiteral("ALT+") + QString::fromLatin1(&keyCharacter, 1);
}

QString folderOfPath(const QString& path) {
    // Only QDir::separator() is searched for.
    const qsizetype separator = path.lastIndexOf(QDir::separator());
    return separator < 0 ? QString() : path.left(separator);
}

void PurgeInvalidShortcuts(ProgramState& state) {
    records::RecordTableEngine& tables = state.recordTables();
    if (!tables.select(ShortcutTableAlias)) return;
    const records::RecordTableEngine::Batch batch(tables);
    tables.goFirst();
    // The count is taken once before the walk; each pass reads the current record and then skips
    // to the next one.
    const int total = tables.count();
    for (int i = 0; i < total; ++i) {
        if (tables.read(ShortcutRecord::Category).toString() != FolderCategory) {
            const QString path = tables.read(ShortcutRecord::Path).toString();
            if (!QFileInfo::exists(path)) {
                tables.remove();
                tables.purge();
            }
        }
        tables.skip();
    }
}

}  // namespace orvane::core
