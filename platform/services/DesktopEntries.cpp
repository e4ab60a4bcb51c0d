#include "services/DesktopEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvane::services {

namespace {

// The escapes of the entry's string values.
QString escapeValue(const QString& value) {
    QString escaped;
    for (const QChar c : value) {
        switch (c.unicode()) {
            case '\\':
                escaped += QStringLiteral("\\\\");
                break;
            case '\n':
                escaped += QStringLiteral("\\n");
                break;
            case '\r':
                escaped += QStringLiteral("\\r");
                break;
            case '\t':
                escaped += QStringLiteral("\\t");
                break;
            default:
                escaped += c;
        }
    }
    // A leading blank would be taken for the separator's padding.
    if (escaped.startsWith(QLatin1Char(' '))) escaped.replace(0, 1, QStringLiteral("\\s"));
    return escaped;
}

// One argument of the Exec key: quoted, with the quoting escapes and "%" doubled so it is no
// field code; the value escapes are applied over that by escapeValue.
QString execArgument(const QString& argument) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
        if (c == QLatin1Char('%')) quoted += QLatin1Char('%');
    }
    return quoted + QLatin1Char('"');
}

}  // namespace

QString platformProgramFile(const QString& designedProgram) {
    QString file = QDir::fromNativeSeparators(designedProgram);
#ifndef Q_OS_WIN
    if (file.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) file.chop(4);
#endif
    return file;
}

QString desktopEntryText(const ProgramShortcut& shortcut) {
    QString text = QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Name=") + escapeValue(shortcut.name) + QLatin1Char('\n');
    text += QStringLiteral("Exec=") + escapeValue(execArgument(shortcut.program)) + QLatin1Char('\n');
    if (!shortcut.workingFolder.isEmpty())
        text += QStringLiteral("Path=") + escapeValue(shortcut.workingFolder) + QLatin1Char('\n');
    if (!shortcut.icon.isEmpty()) text += QStringLiteral("Icon=") + escapeValue(shortcut.icon) + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\n");
    return text;
}

ShortcutResult createProgramShortcut(const QString& folder, const ProgramShortcut& shortcut) {
    const QString path = QDir(folder).filePath(shortcut.name + QStringLiteral(".desktop"));
    if (QFileInfo(path).isSymLink() || QFileInfo::exists(path)) return ShortcutResult::NameTaken;
    const QByteArray bytes = desktopEntryText(shortcut).toUtf8();
    QFile file(path);
    // NewOnly: the name is taken only when it is free at this very moment, links included.
    const QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther;
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered, mode))
        return file.exists() ? ShortcutResult::NameTaken : ShortcutResult::Failed;
    if (file.write(bytes) != bytes.size()) {
        file.remove();
        return ShortcutResult::Failed;
    }
    file.close();
    return ShortcutResult::Created;
}

}  // namespace orvane::services
