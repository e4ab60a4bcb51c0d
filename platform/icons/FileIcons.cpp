/*
 * Finds an icon for a file path, stores it in an ImageList and returns its index. GetFileIconIndex
 * picks the source by extension: an .ico file supplies its own picture, and .exe, .dll and .scr
 * names are matched against the Icon lines of installed desktop entries. Anything else takes its
 * MIME type's theme icon, cached per extension in the list's lookups. When those give nothing, the
 * platform's QFileIconProvider and then a generic theme icon are tried, and every theme lookup
 * first makes sure a theme is set.
 */
#include "icons/FileIcons.h"

#include <QDirIterator>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QTextStream>
#include <mutex>

namespace orvane::icons {

ImageList::ImageList(QSize imageSize) : imageSize_(imageSize) {}

int ImageList::add(const QIcon& icon) {
    // A null icon is never stored; -1 tells the caller nothing was added.
    if (icon.isNull()) return -1;
    icons_.append(icon);
    return count() - 1;
}

int ImageList::add(const QPixmap& pixmap) { return pixmap.isNull() ? -1 : add(QIcon(pixmap)); }

QIcon ImageList::icon(int index) const { return index >= 0 && index < count() ? icons_.at(index) : QIcon(); }

void ensureIconTheme() {
    static std::once_flag once;
    std::call_once(once, [] {
        // A theme already chosen is kept; otherwise Adwaita is used and looked up in the system
        // icon folder too.
        if (!QIcon::themeName().isEmpty()) return;
        QStringList searchPaths = QIcon::themeSearchPaths();
        const QString systemIcons = QStringLiteral("/usr/share/icons");
        if (!searchPaths.contains(systemIcons)) searchPaths.append(systemIcons);
        QIcon::setThemeSearchPaths(searchPaths);
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    });
}

QIcon themeIcon(const QString& name) {
    ensureIconTheme();
    return QIcon::fromTheme(name);
}

QPixmap pictureWithTransparentWhite(const QString& picture, QSize size) {
    QImage image(picture);
    if (image.isNull()) return {};
    image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Only fully opaque pure white turns transparent: OR-ing in full alpha and comparing
            // to white tests the colour channels, and the alpha test keeps half-transparent white
            // as it is.
            if ((line[x] | 0xff000000u) == white && qAlpha(line[x]) == 255) line[x] = 0;
        }
    }
    return QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

namespace {

// QIcon(file) is not null even for a file that cannot be read, so the file is tried first.
QIcon iconOfImageFile(const QString& file) {
    QImageReader reader(file);
    return reader.canRead() ? QIcon(file) : QIcon();
}

QIcon iconFromDesktopValue(const QString& value) {
    if (value.isEmpty()) return {};
    if (QFileInfo(value).isAbsolute()) return iconOfImageFile(value);
    return themeIcon(value);
}

void readDesktopEntry(const QString& file, QHash<QString, QString>& iconsByProgram) {
    QFile entry(file);
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    QTextStream in(&entry);
    bool inMainGroup = false;
    QString icon;
    QString exec;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Reading stops at the group after [Desktop Entry], so Icon lines of action groups
            // never count; a later Icon or Exec line in the main group replaces an earlier one.
            if (inMainGroup) break;
            inMainGroup = line == QLatin1String("[Desktop Entry]");
        } else if (inMainGroup && line.startsWith(QLatin1String("Icon="))) {
            icon = line.mid(5).trimmed();
        } else if (inMainGroup && line.startsWith(QLatin1String("Exec="))) {
            exec = line.mid(5).trimmed();
        }
    }
    if (icon.isEmpty()) return;
    iconsByProgram.insert(QFileInfo(file).completeBaseName().toLower(), icon);
    // The program is the first word of Exec with quotes taken off, keyed by its file name:
    // "/usr/bin/gimp-2.10 %U" gives "gimp-2.10".
    QString program = exec.section(QLatin1Char(' '), 0, 0);
    program.remove(QLatin1Char('"'));
    if (!program.isEmpty()) iconsByProgram.insert(QFileInfo(program).fileName().toLower(), icon);
}

// The Icon of every desktop entry, by the entry's name and by the program it starts.
const QHash<QString, QString>& desktopEntryIcons() {
    // Built once on first use; entries installed afterwards are not seen.
    static const QHash<QString, QString> icons = [] {
        QHash<QString, QString> found;
        const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
        // standardLocations lists the most important folder first; walking it backwards lets that
        // folder's entries, inserted last, win.
        for (auto folder = folders.crbegin(); folder != folders.crend(); ++folder) {
            QDirIterator it(*folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) readDesktopEntry(it.next(), found);
        }
        return found;
    }();
    return icons;
}

QIcon programIcon(const QString& path) {
    // Matched by name without its last extension, lowercased: "Gimp.exe" looks up "gimp".
    const QString program = QFileInfo(path).completeBaseName().toLower();
    if (program.isEmpty()) return {};
    return iconFromDesktopValue(desktopEntryIcons().value(program));
}

QIcon fileTypeIcon(const QString& path) {
    const QMimeDatabase mimeTypes;
    const QMimeType type = mimeTypes.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    QIcon icon = themeIcon(type.iconName());
    if (icon.isNull()) icon = themeIcon(type.genericIconName());
    return icon;
}

QIcon fallbackIcon() {
    QIcon icon = themeIcon(QStringLiteral("application-x-executable"));
    if (icon.isNull()) icon = themeIcon(QStringLiteral("text-x-generic"));
    return icon;
}

template <typename Lookup>
QIcon remembered(ImageList& imageList, const QString& key, Lookup lookup) {
    // Results are kept by key, null ones too, so a lookup that found nothing is not repeated.
    auto found = imageList.lookups().constFind(key);
    if (found != imageList.lookups().constEnd()) return *found;
    QIcon icon = lookup();
    imageList.lookups().insert(key, icon);
    return icon;
}

}  // namespace

int GetFileIconIndex(const QString& path, ImageList& imageList) {
    const QString lowered = path.toLower();
    const qsizetype dot = lowered.lastIndexOf(QLatin1Char('.'));
    // Without a dot the whole lowered path stands in as the extension, so it matches none of the
    // names below and is cached under its own key.
    const QString extension = dot >= 0 ? lowered.mid(dot) : lowered;

    int index = -1;
    if (extension == QLatin1String(".ico")) {
        // Each call adds the picture again; .ico and program icons are not cached.
        index = imageList.add(iconOfImageFile(path));
    } else if (extension == QLatin1String(".exe") || extension == QLatin1String(".dll") ||
               extension == QLatin1String(".scr")) {
        index = imageList.add(programIcon(path));
    } else {
        index = imageList.add(
            remembered(imageList, QStringLiteral("type:") + extension, [&] { return fileTypeIcon(path); }));
    }
    if (index == -1) {
        const QFileIconProvider provider;
        index = imageList.add(provider.icon(QFileInfo(path)));
    }
    // An icon that landed in slot 0 is not returned; the fallback is added after it instead, and
    // -1 remains only when the fallback is null too.
    if (index == -1 || index == 0) {
        index = imageList.add(remembered(imageList, QStringLiteral("fallback"), fallbackIcon));
    }
    return index;
}

}  // namespace orvane::icons
