#include "app/ProgramState.h"
#include "launcher/LauncherTables.h"
#include "launcher/ProgramsPanel.h"
#include "services/ShortcutFiles.h"

#include <QDir>

namespace orvane::core {

namespace {

QString withoutSpaces(QString text) { return text.remove(QLatin1Char(' ')); }

// The file name between the last separator and the last dot; empty without a dot after the
// separator.
QString shownNameOf(const QString& path) {
    const qsizetype separator = path.lastIndexOf(QDir::separator());
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot <= separator) return {};
    return path.mid(separator + 1, dot - separator - 1);
}

}  // namespace

void ProgramsPanel::ProgramsDropTargetFilesDropped(const QString& text) {
    const QStringList pieces = text.split(QStringLiteral("\r\n"));
    const QString category = state_.globals().LauncherCategory;
    if (category == FolderCategory) return;
    records::RecordTableEngine& tables = shortcutTable();
    for (const QString& piece : pieces) {
        tables.goFirst();
        const QString path = piece.endsWith(QLatin1String("lnk")) ? services::resolveShortcutTarget(piece) : piece;
        const QString comparedPath = withoutSpaces(path);
        const int total = tables.count();
        for (int i = 0; i < total; ++i) {
            if (tables.read(ShortcutRecord::Category).toString() == category &&
                withoutSpaces(tables.read(ShortcutRecord::Path).toString()) == comparedPath) {
                return;
            }
            tables.skip();
        }
        tables.append({category, shownNameOf(path), path, 0});
    }
    RefreshProgramList();
}

void ProgramsPanel::ProgramsAddFolderMenuSelected() {
    const QString folder =
        state_.services().folderDialog->browseForFolder(mainWindow_, QStringLiteral("选择要加入的文件夹"));
    if (folder.isEmpty()) return;
    QString name = folder.mid(folder.lastIndexOf(QDir::separator()) + 1);
    if (name.isEmpty()) name = folder;
    records::RecordTableEngine& tables = shortcutTable();
    tables.goFirst();
    chosenFolder_ = folder;
    if (!tables.findForward([this] { return FolderPathMatches(); })) {
        tables.append({state_.globals().LauncherCategory, name, folder, 0});
    }
    ProgramsFoldersRadioClick();
}

bool ProgramsPanel::FolderPathMatches() {
    return state_.recordTables().read(ShortcutRecord::Path).toString() == chosenFolder_;
}

}  // namespace orvane::core
