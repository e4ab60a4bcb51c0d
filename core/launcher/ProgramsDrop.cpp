#include "launcher/LauncherTables.h"
#include "launcher/ProgramsPanel.h"
#include "program/ProgramState.h"
#include "services/linux/ShortcutFiles.h"

#include <QDir>
#include <QSet>

namespace orvane::core {

namespace {

QString withoutSpaces(QString text) { return text.remove(QLatin1Char(' ')); }

// The file name without its last extension. A name with no extension (most programs here) or one
// that starts with its only dot (".profile") is shown whole, and a path that ends in a separator
// is its own name, as an added folder's is.
QString shownNameOf(const QString& path) {
    const QString name = path.mid(path.lastIndexOf(QDir::separator()) + 1);
    if (name.isEmpty()) return path;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

// A desktop entry shows the name it gives itself, as a shortcut does on its desktop.
QString entryNameOf(const QString& path) {
    if (services::isDesktopEntryPath(path)) {
        const QString name = services::readDesktopEntry(path).name;
        if (!name.isEmpty()) return name;
    }
    return shownNameOf(path);
}

}  // namespace

void ProgramsPanel::ProgramsDropTargetFilesDropped(const QStringList& pieces) {
    chooseFirstCategoryUnlessChosen();
    const QString category = state_.globals().LauncherCategory;
    if (category == FolderCategory) return;
    records::RecordTableEngine& tables = shortcutTable();

    // The duplicate test compares with every path the category shows, spaces removed; the paths are
    // taken in one walk, and each entry this drop appends joins them.
    QSet<QString> present;
    tables.goFirst();
    const int total = tables.count();
    for (int i = 0; i < total; ++i, tables.skip()) {
        if (entryShownIn(tables.read(ShortcutRecord::Category), category))
            present.insert(withoutSpaces(tables.read(ShortcutRecord::Path).toString()));
    }

    {
        const records::RecordTableEngine::Batch batch(tables);
        for (const QString& piece : pieces) {
            const QString path = piece.endsWith(QLatin1String("lnk")) ? services::resolveShortcutTarget(piece) : piece;
            const QString comparedPath = withoutSpaces(path);
            // A duplicate ends the whole drop; what was appended before it stays.
            if (present.contains(comparedPath)) return;
            tables.append({category, entryNameOf(path), path, 0});
            present.insert(comparedPath);
        }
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
    const auto holdsTheFolder = [&tables, &folder] { return tables.read(ShortcutRecord::Path).toString() == folder; };
    if (!tables.findForward(holdsTheFolder)) {
        tables.append({state_.globals().LauncherCategory, name, folder, 0});
    }
    ProgramsFoldersRadioClick();
}

}  // namespace orvane::core
