#include "ini/IniFile.h"

#include "files/FileLock.h"
#include "files/FileReplacement.h"
#include "files/WholeFile.h"
#include "text/Gbk.h"
#include "text/LatinCase.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <optional>
#include <vector>

namespace orvane::ini {

namespace {

const QByteArray Utf16LeMark("\xFF\xFE", 2);

enum class Encoding { Gbk, Utf16Le };

struct Line {
    QString text;    // without its line end
    QByteArray raw;  // the line's bytes as read (GBK files), written back as they stand
    bool changed = false;
    QString ending;  // "\r\n", "\n", "\r" or, on a last line, nothing
};

struct Document {
    Encoding encoding = Encoding::Gbk;
    std::vector<Line> lines;
};

// The profile-file dialect folds only the Latin letters; other scripts compare exactly.
bool sameName(const QString& a, const QString& b) { return text::latinUpper(a) == text::latinUpper(b); }

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Only ASCII blanks and tabs: an ideographic space belongs to the name or value.
QString trimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.mid(begin, end - begin);
}

QString unquoted(const QString& value) {
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front()) {
        return value.mid(1, value.size() - 2);
    }
    return value;
}

bool hasLineBreak(const QString& text) { return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')); }

// Splits at CR LF, LF or a lone CR. GBK never uses those bytes inside a character, so the raw
// bytes split safely before decoding.
template <typename Text, typename Char>
std::vector<std::pair<Text, Text>> splitLines(const Text& all, Char cr, Char lf) {
    std::vector<std::pair<Text, Text>> parts;
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = start;
        while (end < all.size() && all[end] != cr && all[end] != lf) ++end;
        qsizetype next = end;
        if (next < all.size()) next += (all[next] == cr && next + 1 < all.size() && all[next + 1] == lf) ? 2 : 1;
        parts.emplace_back(all.mid(start, end - start), all.mid(end, next - end));
        start = next;
    }
    return parts;
}

// The file's lines; an empty document for a missing file, nothing when something other than a
// settings file stands there (a folder, a device, something far too large) or it cannot be read, so
// a write never replaces content it could not see.
std::optional<Document> readDocument(const QString& file) {
    const files::WholeFile whole = files::readWholeFile(file, files::SettingsFileLimit);
    if (whole.state == files::WholeFile::State::Missing) return Document{};
    if (whole.state != files::WholeFile::State::Read) return std::nullopt;
    const QByteArray& bytes = whole.bytes;
    Document doc;
    if (bytes.startsWith(Utf16LeMark)) {
        doc.encoding = Encoding::Utf16Le;
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        const QString text = decoder.decode(bytes.mid(Utf16LeMark.size()));
        for (auto& [line, ending] : splitLines(text, QChar(u'\r'), QChar(u'\n'))) {
            doc.lines.push_back(Line{line, {}, false, ending});
        }
        return doc;
    }
    text::GbkDecoder decoder;
    for (auto& [raw, ending] : splitLines(bytes, '\r', '\n')) {
        doc.lines.push_back(Line{decoder.decode(raw), raw, false, QString::fromLatin1(ending)});
    }
    return doc;
}

std::optional<QByteArray> encode(const Document& doc) {
    if (doc.encoding == Encoding::Utf16Le) {
        QString text;
        for (const Line& line : doc.lines) text += line.text + line.ending;
        QStringEncoder encoder(QStringEncoder::Utf16LE);
        const QByteArray body = encoder.encode(text);
        if (encoder.hasError()) return std::nullopt;
        return Utf16LeMark + body;
    }
    QByteArray bytes;
    for (const Line& line : doc.lines) {
        if (line.changed) {
            const std::optional<QByteArray> encoded = text::toGbkExact(line.text);
            if (!encoded) return std::nullopt;
            bytes += *encoded;
        } else {
            bytes += line.raw;
        }
        bytes += line.ending.toLatin1();
    }
    return bytes;
}

bool writeDocument(const QString& file, const Document& doc) {
    const std::optional<QByteArray> bytes = encode(doc);
    return bytes && files::saveAtomically(file, *bytes);
}

bool isComment(const QString& trimmedLine) { return trimmedLine.startsWith(QLatin1Char(';')); }

// "[name]" with anything after the bracket; "[name" without its bracket is an ordinary line.
std::optional<QString> sectionNameOf(const QString& line) {
    const QString trimmed = trimBlanks(line);
    if (!trimmed.startsWith(QLatin1Char('['))) return std::nullopt;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0) return std::nullopt;
    return trimBlanks(trimmed.mid(1, close - 1));
}

bool isSectionHeader(const QString& line) { return sectionNameOf(line).has_value(); }

std::optional<QString> keyNameOf(const QString& line) {
    const QString trimmed = trimBlanks(line);
    if (trimmed.isEmpty() || isComment(trimmed) || isSectionHeader(line)) return std::nullopt;
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    if (equals < 0) return std::nullopt;
    return trimBlanks(trimmed.left(equals));
}

qsizetype findSection(const Document& doc, const QString& section) {
    const QString wanted = trimBlanks(section);
    for (qsizetype i = 0; i < qsizetype(doc.lines.size()); ++i) {
        const std::optional<QString> name = sectionNameOf(doc.lines[i].text);
        if (name && sameName(*name, wanted)) return i;
    }
    return -1;
}

qsizetype sectionEnd(const Document& doc, qsizetype header) {
    qsizetype i = header + 1;
    while (i < qsizetype(doc.lines.size()) && !isSectionHeader(doc.lines[i].text)) ++i;
    return i;
}

qsizetype findKey(const Document& doc, qsizetype header, qsizetype end, const QString& key) {
    const QString wanted = trimBlanks(key);
    for (qsizetype i = header + 1; i < end; ++i) {
        const std::optional<QString> name = keyNameOf(doc.lines[i].text);
        if (name && sameName(*name, wanted)) return i;
    }
    return -1;
}

// A write must not be able to add lines, sections or keys of its own: each name has to read
// back as itself from the line it lands on.
bool writable(const QString& section, const QString& key, const QString& value) {
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value)) return false;
    const std::optional<QString> header = sectionNameOf(QLatin1Char('[') + trimBlanks(section) + QLatin1Char(']'));
    if (!header || *header != trimBlanks(section)) return false;
    const std::optional<QString> name = keyNameOf(trimBlanks(key) + QLatin1Char('=') + value);
    return name && *name == trimBlanks(key);
}

Line newLine(const QString& text) { return Line{text, {}, true, QStringLiteral("\r\n")}; }

// Sets one key in the document as a write of that key alone would.
void setValue(Document& doc, const QString& section, const QString& key, const QString& value) {
    const QString keyName = trimBlanks(key);
    // Whatever is added after a last line without its line end starts on a line of its own.
    auto endLastLine = [&doc] {
        if (!doc.lines.empty() && doc.lines.back().ending.isEmpty()) doc.lines.back().ending = QStringLiteral("\r\n");
    };
    const qsizetype header = findSection(doc, section);
    if (header < 0) {
        endLastLine();
        doc.lines.push_back(newLine(QLatin1Char('[') + trimBlanks(section) + QLatin1Char(']')));
        doc.lines.push_back(newLine(keyName + QLatin1Char('=') + value));
        return;
    }
    const qsizetype end = sectionEnd(doc, header);
    const qsizetype line = findKey(doc, header, end, key);
    if (line >= 0) {
        Line& existingLine = doc.lines[line];
        existingLine.text = keyNameOf(existingLine.text).value_or(keyName) + QLatin1Char('=') + value;
        existingLine.changed = true;
        return;
    }
    qsizetype insertAt = end;
    while (insertAt > header + 1 && trimBlanks(doc.lines[insertAt - 1].text).isEmpty()) --insertAt;
    if (insertAt == qsizetype(doc.lines.size())) endLastLine();
    doc.lines.insert(doc.lines.begin() + insertAt, newLine(keyName + QLatin1Char('=') + value));
}

}  // namespace

QString readValue(const QString& file, const QString& section, const QString& key) {
    const Document doc = readDocument(file).value_or(Document{});
    const qsizetype header = findSection(doc, section);
    if (header < 0) return {};
    const qsizetype line = findKey(doc, header, sectionEnd(doc, header), key);
    if (line < 0) return {};
    const QString& text = doc.lines[line].text;
    return unquoted(trimBlanks(text.mid(text.indexOf(QLatin1Char('=')) + 1)));
}

bool writeValue(const QString& file, const QString& section, const QString& key, const QString& value) {
    return writeValues(file, section, {{key, value}});
}

bool writeValues(const QString& file, const QString& section, const QList<std::pair<QString, QString>>& values) {
    if (values.isEmpty()) return true;
    for (const auto& [key, value] : values) {
        if (!writable(section, key, value)) return false;
    }
    files::FileLock lock(file);
    if (!lock.acquire()) return false;

    std::optional<Document> existing = readDocument(file);
    if (!existing) return false;
    for (const auto& [key, value] : values) setValue(*existing, section, key, value);
    return writeDocument(file, *existing);
}

}  // namespace orvane::ini
