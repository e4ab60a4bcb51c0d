#include "launcher/LauncherTables.h"

#include "app/ProgramState.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace orvane::core {

namespace {
constexpr double hotkeyTolerance = 1e-7;
}

bool hotkeyFieldEquals(const QVariant& stored, double keyCode) {
    return std::fabs(stored.toDouble() - keyCode) <= hotkeyTolerance;
}

QString hotkeyText(const QVariant& stored) {
    const double key = stored.toDouble();
    if (std::fabs(key) <= hotkeyTolerance) return QStringLiteral("无");
    const char keyCharacter = static_cast<char>(static_cast<unsigned char>(static_cast<int>(std::lround(key)) & 0xff));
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
