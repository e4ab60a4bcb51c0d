#include "icons/FileIcons.h"

#include "icons/IconFiles.h"

#include "files/WholeFile.h"
#include "services/linux/DesktopShell.h"
#include "services/linux/ShortcutFiles.h"
#include "ui/PictureFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <mutex>

namespace orvane::icons {

ImageList::ImageList(QSize imageSize) : imageSize_(imageSize) {}

int ImageList::add(const QIcon& icon) {
    if (icon.isNull()) return -1;
    icons_.append(icon);
    return count() - 1;
}

int ImageList::add(const QPixmap& pixmap) { return pixmap.isNull() ? -1 : add(QIcon(pixmap)); }

QIcon ImageList::icon(int index) const { return index >= 0 && index < count() ? icons_.at(index) : QIcon(); }

namespace {

bool themeIsInstalled(const QStringList& searchPaths, const QString& theme) {
    for (const QString& folder : searchPaths) {
        if (QFileInfo::exists(folder + QLatin1Char('/') + theme + QStringLiteral("/index.theme"))) return true;
    }
    return false;
}

// Adwaita when it is there, otherwise the first other installed theme that has icons of its own.
QString installedTheme(const QStringList& searchPaths) {
    if (themeIsInstalled(searchPaths, QStringLiteral("Adwaita"))) return QStringLiteral("Adwaita");
    static const QStringList withoutIcons{QStringLiteral("hicolor"), QStringLiteral("default"),
                                          QStringLiteral("locolor")};
    for (const QString& folder : searchPaths) {
        for (const QString& theme : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            if (!withoutIcons.contains(theme) &&
                QFileInfo::exists(folder + QLatin1Char('/') + theme + QStringLiteral("/index.theme")) &&
                QDir(folder + QLatin1Char('/') + theme).exists(QStringLiteral("scalable")))
                return theme;
        }
    }
    return {};
}

}  // namespace

void ensureIconTheme() {
    static std::once_flag once;
    std::call_once(once, [] {
        const QString current = QIcon::themeName();
        if (!current.isEmpty() && current != QLatin1String("hicolor")) return;
        QStringList searchPaths = QIcon::themeSearchPaths();
        const QStringList dataFolders = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
        for (const QString& data : dataFolders) {
            const QString icons = data + QStringLiteral("/icons");
            if (!searchPaths.contains(icons)) searchPaths.append(icons);
        }
        const QString systemIcons = QStringLiteral("/usr/share/icons");
        if (!searchPaths.contains(systemIcons)) searchPaths.append(systemIcons);
        QIcon::setThemeSearchPaths(searchPaths);
        const QString theme = installedTheme(searchPaths);
        if (!theme.isEmpty()) QIcon::setThemeName(theme);
    });
}

QIcon themeIcon(const QString& name) {
    ensureIconTheme();
    return QIcon::fromTheme(name);
}

QPixmap pictureWithTransparentWhite(const QString& picture, QSize size) {
    QImage image = ui::readImages(picture).value(0);
    if (image.isNull()) return {};
    image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] | 0xff000000u) == white && qAlpha(line[x]) == 255) line[x] = 0;
        }
    }
    return QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

namespace {

// Every icon found, by what it was looked up for; the theme is part of the key, so a theme
// change is seen.
template <typename Lookup>
QIcon remembered(const QString& key, Lookup lookup) {
    static QHash<QString, QIcon> found;
    ensureIconTheme();
    const QString themedKey = QIcon::themeName() + QLatin1Char('\n') + key;
    auto it = found.constFind(themedKey);
    if (it != found.constEnd()) return *it;
    QIcon icon = lookup();
    found.insert(themedKey, icon);
    return icon;
}

// An icon file named by its path, or else an icon of the theme.
QIcon iconFromDesktopValue(const QString& value, QSize size) {
    if (value.isEmpty()) return {};
    if (QFileInfo(value).isAbsolute()) return iconOfImageFile(value, size);
    return remembered(QStringLiteral("icon:") + value, [&] { return themeIcon(value); });
}

// The Icon of every installed desktop entry, by the entry's name and by the program it starts.
const QHash<QString, QString>& desktopEntryIcons() {
    static const QHash<QString, QString> icons = [] {
        QHash<QString, QString> found;
        const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
        for (auto folder = folders.crbegin(); folder != folders.crend(); ++folder) {
            QDirIterator it(*folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString file = it.next();
                const services::DesktopEntry entry = services::readDesktopEntry(file);
                if (entry.icon.isEmpty()) continue;
                found.insert(QFileInfo(file).completeBaseName().toLower(), entry.icon);
                const QString program = services::splitExecLine(entry.exec, entry, file).value(0);
                if (!program.isEmpty()) found.insert(QFileInfo(program).fileName().toLower(), entry.icon);
            }
        }
        return found;
    }();
    return icons;
}

// The program's own icon: that of the desktop entry named like it or starting it.
QIcon programIcon(const QFileInfo& file, QSize size) {
    QStringList names{file.fileName().toLower(), file.completeBaseName().toLower()};
    if (file.isSymLink()) names.append(QFileInfo(file.canonicalFilePath()).fileName().toLower());
    for (const QString& name : names) {
        const QString icon = desktopEntryIcons().value(name);
        if (icon.isEmpty()) continue;
        QIcon found = iconFromDesktopValue(icon, size);
        if (!found.isNull()) return found;
    }
    return {};
}

QIcon typeIcon(const QMimeType& type) {
    return remembered(QStringLiteral("type:") + type.name(), [&] {
        QIcon icon = themeIcon(type.iconName());
        if (icon.isNull()) icon = themeIcon(type.genericIconName());
        return icon;
    });
}

QIcon fallbackIcon() {
    return remembered(QStringLiteral("fallback"), [] {
        QIcon icon = themeIcon(QStringLiteral("application-x-executable"));
        if (icon.isNull()) icon = themeIcon(QStringLiteral("text-x-generic"));
        return icon;
    });
}

// Enough of a file's start for the type database's content rules.
constexpr qint64 ContentSniffBytes = 16 * 1024;

// What the desktop shows for the path: the icon of a desktop entry, a program's own icon, the
// folder icon, or the icon of the file's type.
QIcon iconForPath(const QString& path, const QString& extension, QSize size) {
    if (services::isDesktopEntryPath(path)) {
        QIcon found = iconFromDesktopValue(services::readDesktopEntry(path).icon, size);
        if (!found.isNull()) return found;
    }
    const QFileInfo file(path);
    const QMimeDatabase mimeTypes;
    if (file.isDir()) return remembered(QStringLiteral("folder"), [] { return themeIcon(QStringLiteral("folder")); });
    const bool windowsProgram =
        extension == QLatin1String(".exe") || extension == QLatin1String(".dll") || extension == QLatin1String(".scr");
    if (windowsProgram || services::opensAsProgram(path)) {
        QIcon own = programIcon(file, size);
        if (!own.isNull()) return own;
        if (!windowsProgram) return typeIcon(mimeTypes.mimeTypeForFile(file));
    }
    // A file without an extension is known by its content, when it is a regular file to be read.
    if (!extension.startsWith(QLatin1Char('.'))) {
        const files::WholeFile start = files::readFileStart(path, ContentSniffBytes);
        if (start.state == files::WholeFile::State::Read)
            return typeIcon(mimeTypes.mimeTypeForFileNameAndData(file.fileName(), start.bytes));
    }
    return typeIcon(mimeTypes.mimeTypeForFile(file, QMimeDatabase::MatchExtension));
}

}  // namespace

int GetFileIconIndex(const QString& path, ImageList& imageList) {
    const QString lowered = path.toLower();
    const qsizetype dot = lowered.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot > lowered.lastIndexOf(QLatin1Char('/')) ? lowered.mid(dot) : QString();

    // Icon files are read for the size the list shows on the screen with the finest pixels.
    const qreal pixelRatio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const QSize size = (QSizeF(imageList.imageSize()) * pixelRatio).toSize();
    int index = extension == QLatin1String(".ico") ? imageList.add(iconOfImageFile(path, size))
                                                   : imageList.add(iconForPath(path, extension, size));
    const QFileInfo file(path);
    if (index == -1 && file.exists()) {
        // By kind only: asked about the file itself, the provider would read it to learn its type.
        const QFileIconProvider provider;
        index = imageList.add(
            provider.icon(file.isDir() ? QAbstractFileIconProvider::Folder : QAbstractFileIconProvider::File));
    }
    if (index == -1 || index == 0) index = imageList.add(fallbackIcon());
    return index;
}

}  // namespace orvane::icons
