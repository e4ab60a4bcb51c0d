#include "ini/IniFile.h"

#include "text/Gbk.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <optional>

namespace orvane::ini {

namespace {

// The profile-file dialect folds only the Latin letters; other scripts compare exactly.
QString latinUpper(const QString& text) {
    QString folded = text;
    for (QChar& c : folded) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    }
    return folded;
}

bool sameName(const QString& a, const QString& b) { return latinUpper(a) == latinUpper(b); }

// The file's lines without their line ends; no lines for a missing file, nothing when the file
// exists but cannot be read (so a write never replaces content it could not see).
std::optional<QStringList> readLines(const QString& file) {
    QFile f(file);
    if (!f.exists()) return QStringList();
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QString text = text::fromGbk(f.readAll());
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    }
    return lines;
}

bool writeLines(const QString& file, const QStringList& lines) {
    QString text;
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    QSaveFile out(file);
    // Unbuffered, so a write that fails (disk full, size limit) fails here and commit keeps the old
    // file; a buffered one fails only in the flush at commit, which then renames a torn file in place.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const QByteArray bytes = text::toGbk(text);
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

bool isComment(const QString& trimmedLine) { return trimmedLine.startsWith(QLatin1Char(';')); }

std::optional<QString> sectionNameOf(const QString& line) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('['))) return std::nullopt;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    return (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
}

bool isSectionHeader(const QString& line) { return sectionNameOf(line).has_value(); }

std::optional<QString> keyNameOf(const QString& line) {
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || isComment(trimmed) || isSectionHeader(line)) return std::nullopt;
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    if (equals < 0) return std::nullopt;
    return trimmed.left(equals).trimmed();
}

qsizetype findSection(const QStringList& lines, const QString& section) {
    const QString wanted = section.trimmed();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<QString> name = sectionNameOf(lines[i]);
        if (name && sameName(*name, wanted)) return i;
    }
    return -1;
}

qsizetype sectionEnd(const QStringList& lines, qsizetype header) {
    qsizetype i = header + 1;
    while (i < lines.size() && !isSectionHeader(lines[i])) ++i;
    return i;
}

qsizetype findKey(const QStringList& lines, qsizetype header, qsizetype end, const QString& key) {
    const QString wanted = key.trimmed();
    for (qsizetype i = header + 1; i < end; ++i) {
        const std::optional<QString> name = keyNameOf(lines[i]);
        if (name && sameName(*name, wanted)) return i;
    }
    return -1;
}

}  // namespace

QString readValue(const QString& file, const QString& section, const QString& key) {
    const QStringList lines = readLines(file).value_or(QStringList());
    const qsizetype header = findSection(lines, section);
    if (header < 0) return {};
    const qsizetype line = findKey(lines, header, sectionEnd(lines, header), key);
    if (line < 0) return {};
    const QString& text = lines[line];
    return text.mid(text.indexOf(QLatin1Char('=')) + 1).trimmed();
}

bool writeValue(const QString& file, const QString& section, const QString& key, const QString& value) {
    const std::optional<QStringList> existing = readLines(file);
    if (!existing) return false;
    QStringList lines = *existing;
    const QString keyName = key.trimmed();
    const qsizetype header = findSection(lines, section);
    if (header < 0) {
        lines << QLatin1Char('[') + section.trimmed() + QLatin1Char(']') << keyName + QLatin1Char('=') + value;
        return writeLines(file, lines);
    }
    const qsizetype end = sectionEnd(lines, header);
    const qsizetype line = findKey(lines, header, end, key);
    if (line >= 0) {
        lines[line] = keyNameOf(lines[line]).value_or(keyName) + QLatin1Char('=') + value;
    } else {
        qsizetype insertAt = end;
        while (insertAt > header + 1 && lines[insertAt - 1].trimmed().isEmpty()) --insertAt;
        lines.insert(insertAt, keyName + QLatin1Char('=') + value);
    }
    return writeLines(file, lines);
}

}  // namespace orvane::ini
