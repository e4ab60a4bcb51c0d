#include "account/ProtectedIni.h"

#include "paths/Paths.h"
#include "protectedfile/ProtectedFile.h"
#include "text/Gbk.h"
#include "text/LatinCase.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace orvane::core {

namespace {

std::optional<QString>& bareNameFolderSetting() {
    static std::optional<QString> folder;
    return folder;
}

QString bareNameFolder() {
    const std::optional<QString>& folder = bareNameFolderSetting();
    return folder ? *folder : paths::Folders::fromRunningProgram().systemFolder;
}

void normalisePath(QString& file) {
    if (!file.contains(QLatin1Char('/')) && !file.contains(QLatin1Char('\\'))) {
        file = bareNameFolder() + QLatin1Char('/') + file;
    }
    file.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    file.replace(QStringLiteral("//"), QStringLiteral("/"));
}

QStringList splitLines(const QByteArray& plain) {
    const QString text = text::fromGbk(plain);
    if (text.isEmpty()) return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    }
    return lines;
}

QByteArray joinLines(const QStringList& lines) {
    QString text;
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    return text::toGbk(text);
}

// Reads open an existing file only.
std::optional<QStringList> openForReading(const QString& file, const QString& password) {
    if (!QFileInfo::exists(file)) return std::nullopt;
    const protectedfile::ReadOutcome outcome = protectedfile::read(file, password);
    if (outcome.result != protectedfile::OpenResult::Opened) return std::nullopt;
    return splitLines(outcome.plain);
}

qsizetype findSection(const QStringList& lines, const QString& section) {
    const QString header = text::latinUpper(QLatin1Char('[') + section + QLatin1Char(']'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (text::latinUpper(lines[i]) == header) return i;
    }
    return -1;
}

bool isSectionHeader(const QString& line) {
    const QString trimmed = line.trimmed();
    return trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'));
}

qsizetype sectionEnd(const QStringList& lines, qsizetype header) {
    qsizetype i = header + 1;
    while (i < lines.size() && !isSectionHeader(lines[i])) ++i;
    return i;
}

qsizetype findKey(const QStringList& lines, qsizetype header, qsizetype end, const QString& key) {
    for (qsizetype i = header + 1; i < end; ++i) {
        const qsizetype equals = lines[i].indexOf(QLatin1Char('='));
        if (equals >= 0 && lines[i].left(equals).trimmed() == key) return i;
    }
    return -1;
}

bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

QString valueIn(const QStringList& lines, const QString& section, const QString& key, const QString& defaultValue) {
    const qsizetype header = findSection(lines, section);
    if (header < 0) return defaultValue;
    const qsizetype line = findKey(lines, header, sectionEnd(lines, header), key);
    if (line < 0) return defaultValue;
    const QString& text = lines[line];
    const QString value = text.mid(text.indexOf(QLatin1Char('=')) + 1);
    return value.trimmed().isEmpty() ? defaultValue : value;
}

QList<ProtectedIniEntry> writableEntries(const QList<ProtectedIniEntry>& entries) {
    QList<ProtectedIniEntry> kept;
    for (const ProtectedIniEntry& e : entries) {
        if (!isBlank(e.section) && !isBlank(e.key) && !isBlank(e.value)) kept.append(e);
    }
    return kept;
}

// The section names as the listing reads them: header lines trimmed, every bracket removed.
QStringList sectionNames(const QStringList& lines) {
    QStringList names;
    for (const QString& line : lines) {
        if (!isSectionHeader(line)) continue;
        QString name = line;
        name.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        names.append(name.trimmed());
    }
    return names;
}

// Places one value in the lines: replaces the first matching key line of the first matching section,
// or adds the key at the end of that section, or appends section and key at the end.
void setValue(QStringList& lines, const ProtectedIniEntry& entry) {
    const qsizetype header = findSection(lines, entry.section);
    if (header < 0) {
        lines.append(QLatin1Char('[') + entry.section + QLatin1Char(']'));
        lines.append(entry.key + QLatin1Char('=') + entry.value);
        return;
    }
    const qsizetype end = sectionEnd(lines, header);
    const qsizetype line = findKey(lines, header, end, entry.key);
    if (line >= 0) {
        QString& text = lines[line];
        text = text.left(text.indexOf(QLatin1Char('='))) + QLatin1Char('=') + entry.value;
    } else {
        lines.insert(end, entry.key + QLatin1Char('=') + entry.value);
    }
}

}  // namespace

void setBareNameFolder(const QString& folder) { bareNameFolderSetting() = folder; }

QString ReadProtectedIniValue(QString& file, const QString& password, const QString& section, const QString& key,
                              const QString& defaultValue) {
    normalisePath(file);
    const std::optional<QStringList> lines = openForReading(file, password);
    return lines ? valueIn(*lines, section, key, defaultValue) : defaultValue;
}

bool ReadProtectedIniKeys(QString& file, const QString& password, const QString& section, QStringList& keys) {
    normalisePath(file);
    const std::optional<QStringList> lines = openForReading(file, password);
    if (!lines) return false;
    keys.clear();
    const qsizetype header = findSection(*lines, section);
    if (header < 0) return true;
    const qsizetype end = sectionEnd(*lines, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const qsizetype equals = (*lines)[i].indexOf(QLatin1Char('='));
        if (equals >= 0) keys.append((*lines)[i].left(equals).trimmed());
    }
    return true;
}

bool ReadProtectedIniSections(QString& file, const QString& password, QStringList& names) {
    normalisePath(file);
    const std::optional<QStringList> lines = openForReading(file, password);
    if (!lines) return false;
    names = sectionNames(*lines);
    return true;
}

QString ProtectedIniTextValue(const QByteArray& plain, const QString& section, const QString& key,
                              const QString& defaultValue) {
    return valueIn(splitLines(plain), section, key, defaultValue);
}

QStringList ProtectedIniTextSections(const QByteArray& plain) { return sectionNames(splitLines(plain)); }

bool WriteProtectedIniValue(QString& file, const QString& password, const QString& section, const QString& key,
                            const QString& value) {
    if (isBlank(file) || isBlank(section) || isBlank(key) || isBlank(value)) return false;
    return WriteProtectedIniValues(file, password, {{section, key, value}});
}

bool WriteProtectedIniValues(QString& file, const QString& password, const QList<ProtectedIniEntry>& entries) {
    const QList<ProtectedIniEntry> kept = writableEntries(entries);
    if (isBlank(file) || kept.isEmpty()) return false;
    normalisePath(file);
    return protectedfile::update(file, password, [&kept](const QByteArray& plain) -> std::optional<QByteArray> {
        QStringList lines = splitLines(plain);
        for (const ProtectedIniEntry& e : kept) setValue(lines, e);
        return joinLines(lines);
    });
}

bool DeleteProtectedIniSection(QString& file, const QString& password, const QString& section) {
    return RemoveProtectedIniSection(file, password, section) == SectionChange::Done;
}

SectionChange AddProtectedIniSection(QString& file, const QString& password, const QString& section,
                                     const QList<std::pair<QString, QString>>& keysAndValues) {
    QList<ProtectedIniEntry> entries;
    for (const auto& [key, value] : keysAndValues) entries.append({section, key, value});
    const QList<ProtectedIniEntry> kept = writableEntries(entries);
    if (isBlank(file) || kept.isEmpty()) return SectionChange::Failed;
    normalisePath(file);
    const QString wanted = text::latinUpper(section.trimmed());
    bool exists = false;
    const bool written =
        protectedfile::update(file, password, [&](const QByteArray& plain) -> std::optional<QByteArray> {
            QStringList lines = splitLines(plain);
            for (const QString& name : sectionNames(lines)) exists = exists || text::latinUpper(name) == wanted;
            if (exists) return std::nullopt;
            for (const ProtectedIniEntry& e : kept) setValue(lines, e);
            return joinLines(lines);
        });
    if (!written) return SectionChange::Failed;
    return exists ? SectionChange::Exists : SectionChange::Done;
}

SectionChange RemoveProtectedIniSection(QString& file, const QString& password, const QString& section) {
    normalisePath(file);
    bool found = false;
    const bool written =
        protectedfile::update(file, password, [&](const QByteArray& plain) -> std::optional<QByteArray> {
            QStringList lines = splitLines(plain);
            const qsizetype header = findSection(lines, section);
            found = header >= 0;
            // A missing file is created even when there is nothing to delete.
            if (!found) return QFileInfo::exists(file) ? std::nullopt : std::optional<QByteArray>(QByteArray());
            lines.remove(header, sectionEnd(lines, header) - header);
            return joinLines(lines);
        });
    if (!written) return SectionChange::Failed;
    return found ? SectionChange::Done : SectionChange::Missing;
}

bool EnsureDirectoryPath(const QString& path) {
    if (QFileInfo(path).isDir()) return true;
    const QChar separator = QDir::separator();
    if (!path.contains(separator)) return QDir().mkdir(path);

    qsizetype levelStart = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (path[i] != separator) continue;
        if (i == 0) {
            levelStart = 1;
            continue;
        }
        if (i == levelStart) return false;
        const QString level = path.left(i);
        if (!QFileInfo::exists(level) && !QDir().mkdir(level)) return false;
        levelStart = i + 1;
    }
    return QDir().mkdir(path) || QFileInfo(path).isDir();
}

}  // namespace orvane::core
