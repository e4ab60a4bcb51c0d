#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace orvane::ini {

// Whether two section or key names are one name: ASCII blanks and tabs at either end do not
// count, Latin letters compare without regard to case, every other character exactly.
bool sameName(const QString& a, const QString& b);

// The lines of a settings text in the Windows profile-file dialect, held in memory: GBK (UTF-16LE
// when the bytes start with its mark), lines ended by CR LF, LF or a lone CR. A section starts at a
// line "[name]" (anything after the bracket is ignored) and runs to the next one; a key line holds
// "=" and is no comment (";" first). Names compare as sameName does and the first of duplicate
// names wins. A change touches only the lines it is about: every other line keeps its bytes and its
// line end.
class Document {
public:
    static Document fromBytes(const QByteArray& bytes);
    // What fromBytes(bytes).value(section, key) gives, found without taking the whole text apart:
    // of a GBK text only the section headers and the key lines of the section asked for are decoded.
    static std::optional<QString> valueIn(const QByteArray& bytes, const QString& section, const QString& key);
    // Nothing when a changed line holds a character the text's encoding cannot hold.
    std::optional<QByteArray> toBytes() const;
    // What fromBytes(bytes) with setValue(section, key, value) for each pair, in order, then toBytes()
    // gives. Of a GBK text only the lines of the section written (or, for a new section, the last
    // line) are taken apart; the bytes before and after them are copied as they stand.
    static std::optional<QByteArray> withValues(const QByteArray& bytes, const QString& section,
                                                const QList<std::pair<QString, QString>>& values);

    // The names of all section headers, in file order, duplicates included.
    QStringList sections() const;
    bool hasSection(const QString& section) const;
    // The names of the key lines of the first section of that name, in file order, duplicates
    // included; empty when there is no such section.
    QStringList keys(const QString& section) const;
    // The value of the first line of the key in the first section of that name, ASCII blanks and
    // tabs trimmed and one pair of matching quotes dropped; nothing when either is missing.
    std::optional<QString> value(const QString& section, const QString& key) const;

    // Visits every value that value() reads, in file order and in one pass over the text: the first
    // line of each key name in the first section of each name. For texts of many sections, where a
    // value() per section would go through the text once per section.
    using ValueVisitor = std::function<void(const QString& section, const QString& key, const QString& value)>;
    void forEachValue(const ValueVisitor& visit) const;

    // Whether setValue can place this value: no name or value holds a line break, and each name
    // reads back as itself from the line it would land on.
    static bool canWrite(const QString& section, const QString& key, const QString& value);
    // Sets the key, adding the section at the end or the key at the end of its section (before
    // the section's trailing blank lines) as needed. A line rewritten keeps its stored key name. A
    // value that reading would trim or unquote is written in a pair of quotes, so it reads back whole.
    // False, changing nothing, when canWrite says no.
    bool setValue(const QString& section, const QString& key, const QString& value);
    // Removes the first section of that name: its header and every line up to the next header.
    // False when there is none.
    bool removeSection(const QString& section);

private:
    enum class Encoding { Gbk, Utf16Le };
    struct Line {
        QString text;    // without its line end
        QByteArray raw;  // a GBK line's bytes as read, written back as they stand
        bool changed = false;
        QString ending;  // "\r\n", "\n", "\r" or, on a last line, nothing
    };

    qsizetype findSection(const QString& section) const;
    qsizetype sectionEnd(qsizetype header) const;
    qsizetype findKey(qsizetype header, qsizetype end, const QString& key) const;
    void endLastLine();

    Encoding encoding_ = Encoding::Gbk;
    std::vector<Line> lines_;
};

// A settings text looked up in place, for many lookups: the section headers of a GBK text are found
// once, and a lookup decodes only the lines of its section up to its key. Each value is what
// Document::value gives. Given a section name, the headers are looked for only up to the first of it.
class ValueLookup {
public:
    explicit ValueLookup(QByteArray bytes, const QString& only = {});
    std::optional<QString> value(const QString& section, const QString& key) const;

private:
    QByteArray bytes_;
    std::optional<Document> wide_;                         // a UTF-16LE text, taken apart whole
    std::vector<std::pair<QString, qsizetype>> sections_;  // each header's name and where its lines begin
};

}  // namespace orvane::ini
