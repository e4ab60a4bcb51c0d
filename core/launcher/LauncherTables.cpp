#include "launcher/LauncherTables.h"

#include "app/ProgramState.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace orvane::core {

namespace {
constexpr double hotkeyTolerance = 1e-7;
}

int storedKeyCode(Qt::Key qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
            return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
            return 18;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        default:
            return 0;
    }
}

int storedKeyCode(const QVariant& stored) { return static_cast<int>(std::lround(stored.toDouble())); }

bool hotkeyFieldEquals(const QVariant& stored, int keyCode) {
    const int code = storedKeyCode(stored);
    return code == keyCode && std::fabs(stored.toDouble() - code) <= hotkeyTolerance;
}

QString hotkeyText(const QVariant& stored) {
    if (hotkeyFieldEquals(stored, 0)) return QStringLiteral("无");
    const char keyCharacter = static_cast<char>(static_cast<unsigned char>(storedKeyCode(stored) & 0xff));
    return QStringLiteral("ALT+") + QString::fromLatin1(&keyCharacter, 1);
}

QString folderOfPath(const QString& path) {
    const qsizetype separator = path.lastIndexOf(QDir::separator());
    return separator < 0 ? QString() : path.left(separator);
}

void PurgeInvalidShortcuts(ProgramState& state) {
    records::RecordTableEngine& tables = state.recordTables();
    if (!tables.select(ShortcutTableAlias)) return;
    const records::RecordTableEngine::Batch batch(tables);
    tables.goFirst();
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
