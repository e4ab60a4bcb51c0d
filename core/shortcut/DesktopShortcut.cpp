#include "shortcut/DesktopShortcut.h"

#include "app/ProgramState.h"
#include "ini/IniFile.h"
#include "paths/Paths.h"
#include "services/MessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace orvane::core {

namespace {

// A value of a string key: the escapes every desktop entry value takes.
QString escapedValue(const QString& value) {
    QString escaped;
    for (QChar c : value) {
        if (c == QLatin1Char('\\'))
            escaped += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            escaped += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            escaped += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            escaped += QStringLiteral("\\r");
        else
            escaped += c;
    }
    return escaped;
}

// One argument of Exec: quoted, with the characters that quoting leaves special escaped, and
// "%" doubled so that it is no field code.
QString execArgument(const QString& argument) {
    QString quoted = QStringLiteral("\"");
    for (QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%')) quoted += QLatin1Char('%');
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

// Our own icon beside the program, for the entry to show.
QString programIcon(ProgramState& state) {
    const QString icon = paths::join(state.folders().programFolder, QStringLiteral("\\logo\\orvane.svg"));
    if (!QFileInfo::exists(icon)) QFile::copy(QStringLiteral(":/pictures/orvane.svg"), icon);
    return icon;
}

}  // namespace

QString desktopEntryText(const QString& program, const QString& workingFolder, const QString& icon) {
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\nName=Orvane\n");
    text += QStringLiteral("Exec=") + escapedValue(execArgument(program)) + QLatin1Char('\n');
    if (!workingFolder.isEmpty()) text += QStringLiteral("Path=") + escapedValue(workingFolder) + QLatin1Char('\n');
    text += QStringLiteral("Icon=") + escapedValue(icon) + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\n");
    return text;
}

void CreateDesktopShortcut(ProgramState& state, QWidget* parent) {
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (desktop.isEmpty() || !QFileInfo(desktop).isDir()) return;
    // The user's home itself is what Qt falls back to without a desktop folder; no entry goes there.
    if (QDir(desktop) == QDir::home()) return;

    // As designed, the entry starts the program in the folder the start-up recorded.
    const QString recorded = ini::readValue(paths::join(state.folders().currentFolder, QStringLiteral("\\KSJ.dll")),
                                            QStringLiteral("Config"), QStringLiteral("RecordDir"));
    const QString program = paths::join(state.folders().programFolder, QStringLiteral("\\Orvane"));

    // Created only where the name is free: an existing file or link of that name stays as it is.
    QFile entry(QDir(desktop).filePath(QStringLiteral("Orvane.desktop")));
    if (!entry.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return;
    const QByteArray text = desktopEntryText(program, recorded, programIcon(state)).toUtf8();
    const bool written = entry.write(text) == text.size() && entry.flush();
    entry.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                         QFileDevice::ReadGroup | QFileDevice::ReadOther);
    entry.close();
    if (!written) {
        entry.remove();
        return;
    }
    state.services().messageBoxes->show(parent, QStringLiteral("数据加载完毕"), services::MessageStyle::Plain);
}

}  // namespace orvane::core
