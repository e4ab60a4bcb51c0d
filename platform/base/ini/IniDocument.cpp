#include "ini/IniDocument.h"

#include "text/Gbk.h"
#include "text/LatinCase.h"

#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <utility>

namespace orvane::ini {

namespace {

const QByteArray Utf16LeMark("\xFF\xFE", 2);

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

// The value as it goes on its line: in a pair of quotes when reading would otherwise take blanks off
// its ends or a pair of quotes off it (a folder whose name ends in a blank, say), so that it always
// reads back whole.
QString storedForm(const QString& value) {
    if (trimBlanks(value) == value && unquoted(value) == value) return value;
    return QLatin1Char('"') + value + QLatin1Char('"');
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

// What a key line holds after its first "=", as value() reads it.
QString valueOf(const QString& keyLine) {
    return unquoted(trimBlanks(keyLine.mid(keyLine.indexOf(QLatin1Char('=')) + 1)));
}

// One line of a GBK text, as bytes: where it starts, its first byte that is no blank and where the
// next line starts. Blanks, "=" and ";" never occur inside a GBK character, nor does a "[" first on
// a line, so the bytes tell which lines can matter; only those are decoded.
struct RawLine {
    QByteArrayView bytes;
    qsizetype first;  // == bytes.size() for a blank line
    qsizetype next;
};

RawLine rawLineAt(const QByteArray& all, qsizetype start) {
    const char* const data = all.constData();
    const qsizetype size = all.size();
    qsizetype end = start;
    while (end < size && data[end] != '\r' && data[end] != '\n') ++end;
    const QByteArrayView line(data + start, end - start);
    qsizetype first = 0;
    while (first < line.size() && (line[first] == ' ' || line[first] == '\t')) ++first;
    return {line, first, end + ((end + 1 < size && data[end] == '\r' && data[end + 1] == '\n') ? 2 : 1)};
}

std::optional<QString> rawSectionName(const RawLine& line, text::GbkDecoder& decoder) {
    if (line.first == line.bytes.size() || line.bytes[line.first] != '[') return std::nullopt;
    return sectionNameOf(decoder.decode(line.bytes.toByteArray()));
}

}  // namespace

bool sameName(const QString& a, const QString& b) {
    return text::latinUpper(trimBlanks(a)) == text::latinUpper(trimBlanks(b));
}

Document Document::fromBytes(const QByteArray& bytes) {
    Document doc;
    if (bytes.startsWith(Utf16LeMark)) {
        doc.encoding_ = Encoding::Utf16Le;
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        const QString text = decoder.decode(bytes.mid(Utf16LeMark.size()));
        for (auto& [line, ending] : splitLines(text, QChar(u'\r'), QChar(u'\n'))) {
            doc.lines_.push_back(Line{line, {}, false, ending});
        }
        return doc;
    }
    text::GbkDecoder decoder;
    auto parts = splitLines(bytes, '\r', '\n');
    doc.lines_.reserve(parts.size());
    for (auto& [raw, ending] : parts) {
        doc.lines_.push_back(Line{decoder.decode(raw), raw, false, QString::fromLatin1(ending)});
    }
    return doc;
}

std::optional<QString> Document::valueIn(const QByteArray& bytes, const QString& section, const QString& key) {
    return ValueLookup(bytes, section).value(section, key);
}

std::optional<QByteArray> Document::toBytes() const {
    if (encoding_ == Encoding::Utf16Le) {
        QString text;
        for (const Line& line : lines_) text += line.text + line.ending;
        QStringEncoder encoder(QStringEncoder::Utf16LE);
        const QByteArray body = encoder.encode(text);
        if (encoder.hasError()) return std::nullopt;
        return Utf16LeMark + body;
    }
    QByteArray bytes;
    for (const Line& line : lines_) {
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

QStringList Document::sections() const {
    QStringList names;
    for (const Line& line : lines_) {
        if (const std::optional<QString> name = sectionNameOf(line.text)) names.append(*name);
    }
    return names;
}

bool Document::hasSection(const QString& section) const { return findSection(section) >= 0; }

QStringList Document::keys(const QString& section) const {
    QStringList names;
    const qsizetype header = findSection(section);
    if (header < 0) return names;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (const std::optional<QString> name = keyNameOf(lines_[i].text)) names.append(*name);
    }
    return names;
}

std::optional<QString> Document::value(const QString& section, const QString& key) const {
    const qsizetype header = findSection(section);
    if (header < 0) return std::nullopt;
    const qsizetype line = findKey(header, sectionEnd(header), key);
    if (line < 0) return std::nullopt;
    return valueOf(lines_[line].text);
}

void Document::forEachValue(const ValueVisitor& visit) const {
    QSet<QString> sectionsSeen;
    QSet<QString> keysSeen;
    std::optional<QString> section;  // while in the first section of its name
    for (const Line& line : lines_) {
        if (const std::optional<QString> name = sectionNameOf(line.text)) {
            const QString folded = text::latinUpper(*name);
            section = sectionsSeen.contains(folded) ? std::nullopt : name;
            sectionsSeen.insert(folded);
            keysSeen.clear();
            continue;
        }
        const std::optional<QString> key = section ? keyNameOf(line.text) : std::nullopt;
        if (!key) continue;
        const QString folded = text::latinUpper(*key);
        if (keysSeen.contains(folded)) continue;
        keysSeen.insert(folded);
        visit(*section, *key, valueOf(line.text));
    }
}

std::optional<QByteArray> Document::withValues(const QByteArray& bytes, const QString& section,
                                               const QList<std::pair<QString, QString>>& values) {
    const auto applied = [&section, &values](const QByteArray& part) {
        Document doc = fromBytes(part);
        for (const auto& [key, value] : values) doc.setValue(section, key, value);
        return doc.toBytes();
    };
    if (bytes.startsWith(Utf16LeMark)) return applied(bytes);
    // The first section of the name runs from its header to the next header; every change lands
    // within it. Without one, the section goes after the last line, which only gains a line end.
    text::GbkDecoder decoder;
    qsizetype begin = -1;
    qsizetype lastLine = 0;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const RawLine line = rawLineAt(bytes, start);
        const std::optional<QString> name = rawSectionName(line, decoder);
        if (name && begin >= 0) break;
        if (name && sameName(*name, section)) begin = start;
        lastLine = start;
        start = line.next;
    }
    const qsizetype end = begin >= 0 ? std::min(start, bytes.size()) : bytes.size();
    if (begin < 0) begin = lastLine;
    const QByteArray part = bytes.mid(begin, end - begin);
    // A stray mark at a line's start is a GBK line like any other, not a UTF-16LE text.
    if (part.startsWith(Utf16LeMark)) return applied(bytes);
    const std::optional<QByteArray> changed = applied(part);
    if (!changed) return std::nullopt;
    return bytes.left(begin) + *changed + bytes.mid(end);
}

bool Document::canWrite(const QString& section, const QString& key, const QString& value) {
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value)) return false;
    const std::optional<QString> header = sectionNameOf(QLatin1Char('[') + trimBlanks(section) + QLatin1Char(']'));
    if (!header || *header != trimBlanks(section)) return false;
    const std::optional<QString> name = keyNameOf(trimBlanks(key) + QLatin1Char('=') + value);
    return name && *name == trimBlanks(key);
}

bool Document::setValue(const QString& section, const QString& key, const QString& value) {
    if (!canWrite(section, key, value)) return false;
    const QString keyName = trimBlanks(key);
    const QString stored = storedForm(value);
    const auto newLine = [](const QString& text) { return Line{text, {}, true, QStringLiteral("\r\n")}; };
    const qsizetype header = findSection(section);
    if (header < 0) {
        endLastLine();
        lines_.push_back(newLine(QLatin1Char('[') + trimBlanks(section) + QLatin1Char(']')));
        lines_.push_back(newLine(keyName + QLatin1Char('=') + stored));
        return true;
    }
    const qsizetype end = sectionEnd(header);
    const qsizetype line = findKey(header, end, key);
    if (line >= 0) {
        Line& existing = lines_[line];
        existing.text = keyNameOf(existing.text).value_or(keyName) + QLatin1Char('=') + stored;
        existing.changed = true;
        return true;
    }
    qsizetype insertAt = end;
    while (insertAt > header + 1 && trimBlanks(lines_[insertAt - 1].text).isEmpty()) --insertAt;
    if (insertAt == qsizetype(lines_.size())) endLastLine();
    lines_.insert(lines_.begin() + insertAt, newLine(keyName + QLatin1Char('=') + stored));
    return true;
}

bool Document::removeSection(const QString& section) {
    const qsizetype header = findSection(section);
    if (header < 0) return false;
    lines_.erase(lines_.begin() + header, lines_.begin() + sectionEnd(header));
    return true;
}

qsizetype Document::findSection(const QString& section) const {
    for (qsizetype i = 0; i < qsizetype(lines_.size()); ++i) {
        const std::optional<QString> name = sectionNameOf(lines_[i].text);
        if (name && sameName(*name, section)) return i;
    }
    return -1;
}

qsizetype Document::sectionEnd(qsizetype header) const {
    qsizetype i = header + 1;
    while (i < qsizetype(lines_.size()) && !isSectionHeader(lines_[i].text)) ++i;
    return i;
}

qsizetype Document::findKey(qsizetype header, qsizetype end, const QString& key) const {
    for (qsizetype i = header + 1; i < end; ++i) {
        const std::optional<QString> name = keyNameOf(lines_[i].text);
        if (name && sameName(*name, key)) return i;
    }
    return -1;
}

// Whatever is added after a last line without its line end starts on a line of its own.
void Document::endLastLine() {
    if (!lines_.empty() && lines_.back().ending.isEmpty()) lines_.back().ending = QStringLiteral("\r\n");
}

ValueLookup::ValueLookup(QByteArray bytes, const QString& only) : bytes_(std::move(bytes)) {
    if (bytes_.startsWith(Utf16LeMark)) {
        wide_ = Document::fromBytes(bytes_);
        return;
    }
    text::GbkDecoder decoder;
    for (qsizetype start = 0; start < bytes_.size();) {
        const RawLine line = rawLineAt(bytes_, start);
        start = line.next;
        const std::optional<QString> name = rawSectionName(line, decoder);
        if (!name) continue;
        sections_.emplace_back(*name, line.next);
        if (!only.isEmpty() && sameName(*name, only)) break;
    }
}

std::optional<QString> ValueLookup::value(const QString& section, const QString& key) const {
    if (wide_) return wide_->value(section, key);
    const auto found = std::find_if(sections_.begin(), sections_.end(),
                                    [&section](const auto& s) { return sameName(s.first, section); });
    if (found == sections_.end()) return std::nullopt;
    text::GbkDecoder decoder;
    for (qsizetype start = found->second; start < bytes_.size();) {
        const RawLine line = rawLineAt(bytes_, start);
        start = line.next;
        if (line.first == line.bytes.size()) continue;
        // The first section of the name ends at the next header without the key.
        if (rawSectionName(line, decoder)) return std::nullopt;
        if (line.bytes[line.first] == ';' || !line.bytes.contains('=')) continue;
        const QString text = decoder.decode(line.bytes.toByteArray());
        const std::optional<QString> name = keyNameOf(text);
        if (name && sameName(*name, key)) return unquoted(trimBlanks(text.mid(text.indexOf(QLatin1Char('=')) + 1)));
    }
    return std::nullopt;
}

}  // namespace orvane::ini
