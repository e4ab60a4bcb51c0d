#include "ui/PlainTextBox.h"

#include "text/Gbk.h"
#include "ui/GbkLineEdit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace orvane::ui {

namespace {

// What a key press writes into a plain-text box, empty for keys that write nothing.
QString typedText(const QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) return {};
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return QStringLiteral("\n");
    const QString text = event->text();
    if (text.isEmpty() || !(text.at(0).isPrint() || text.at(0) == QLatin1Char('\t'))) return {};
    return text;
}

// The characters the document makes a line break of, each one position long (a CR LF pair is
// made one first).
bool breaksLine(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator || c == QChar(0xfdd0) ||
           c == QChar(0xfdd1);
}

QString withoutCrLf(QString text) {
    if (text.contains(QLatin1Char('\r'))) text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

// The mark a break between pieces carries in its character format.
constexpr int PieceBreakMark = QTextFormat::UserProperty + 1;
// The mark of a line separator (U+2028) that belongs to the text, rather than standing for a line
// break between short lines that share a block.
constexpr int OwnLineSeparatorMark = QTextFormat::UserProperty + 2;

// How many bytes the box decodes at once, and about how much of its text it gives or writes at
// once when it is read or written in parts.
constexpr qsizetype PartLength = 16 * 1024;

// The document holds a block and its layout for every line: a text of many short lines would cost
// hundreds of bytes a line and minutes to lay out. After the first lines a text writes, short lines
// share a block of about this many characters, each ending in a line separator.
constexpr qsizetype SharedBlockLength = 1024;
constexpr int LinesInBlocksOfTheirOwn = 100;

QTextCharFormat unmarked(QTextCharFormat format) {
    format.clearProperty(PieceBreakMark);
    format.clearProperty(OwnLineSeparatorMark);
    return format;
}

bool isPieceBreak(const QTextBlock& block) { return block.charFormat().hasProperty(PieceBreakMark); }

// Appends the text of a block from one document position to another, as the box gives it: a line
// separator that stands for a line break is one, every other character is itself (QTextDocument's
// own plain text makes no-break spaces blanks and every line separator a line break).
void appendBlockText(QString& text, const QTextBlock& block, int from, int to) {
    const QString shown = block.text();
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int start = std::max(from, fragment.position());
        const int end = std::min(to, fragment.position() + fragment.length());
        if (start >= end) continue;
        const qsizetype at = text.size();
        text += QStringView(shown).sliced(start - block.position(), end - start);
        if (!fragment.charFormat().hasProperty(OwnLineSeparatorMark))
            std::replace(text.begin() + at, text.end(), QChar(QChar::LineSeparator), QChar(u'\n'));
    }
    // The break after the block, unless it is one between pieces.
    const int end = block.position() + block.length() - 1;
    const QTextBlock next = block.next();
    if (end >= from && end < to && next.isValid() && !isPieceBreak(next)) text += QLatin1Char('\n');
}

}  // namespace

// Writes text at a cursor, one part of it after another, with its long lines cut into pieces; the
// breaks between pieces carry their mark. A CR LF pair becomes one line break, also where a part
// ends between the two. After the first lines, short lines share blocks.
class PlainTextBox::PieceWriter {
public:
    explicit PieceWriter(QTextCursor& cursor)
        : cursor_(cursor), text_(unmarked(cursor.charFormat())), blockLength_(cursor.positionInBlock()) {
        pieceBreak_ = text_;
        pieceBreak_.setProperty(PieceBreakMark, true);
        ownLineSeparator_ = text_;
        ownLineSeparator_.setProperty(OwnLineSeparatorMark, true);
    }

    void write(const QString& part) {
        // A text that is one line goes in whole, with no copy of its own: the document's store then
        // grows once.
        if (std::none_of(part.begin(), part.end(), [](QChar c) { return breaksLine(c) || c == QChar::LineSeparator; }))
            return writeSlice(part);
        for (qsizetype at = 0; at < part.size(); at += PartLength) writeSlice(QStringView(part).mid(at, PartLength));
    }

    void finish() {
        if (heldCr_) insert(u"\r");
        heldCr_ = false;
    }

private:
    void writeSlice(QStringView part) {
        if (!heldCr_ && !part.contains(QLatin1Char('\r'))) return insert(part);
        QString withoutPairs;
        withoutPairs.reserve(part.size() + 1);
        if (heldCr_ && !part.startsWith(QLatin1Char('\n'))) withoutPairs += QLatin1Char('\r');
        heldCr_ = part.endsWith(QLatin1Char('\r'));
        const QStringView rest = heldCr_ ? part.chopped(1) : part;
        for (qsizetype i = 0; i < rest.size(); ++i) {
            if (rest[i] != QLatin1Char('\r') || i + 1 == rest.size() || rest[i + 1] != QLatin1Char('\n'))
                withoutPairs += rest[i];
        }
        insert(withoutPairs);
    }

    // The text goes in whole, then the marks of its own line separators and the breaks between its
    // pieces: the document takes the text in with one copy. A text that changes on the way (line
    // breaks that become line separators) is written into a buffer the writer keeps from part to
    // part.
    void insert(QStringView text) {
        const bool changes = std::any_of(text.begin(), text.end(), breaksLine);
        if (changes) shown_.resize(text.size());
        std::vector<qsizetype> cuts;
        std::vector<std::pair<qsizetype, qsizetype>> ownSeparators;  // runs of them, from one to another
        for (qsizetype i = 0; i < text.size(); ++i) {
            QChar c = text[i];
            if (breaksLine(c)) {
                const bool sharesBlock = lines_ >= LinesInBlocksOfTheirOwn && blockLength_ < SharedBlockLength;
                c = sharesBlock ? QChar(QChar::LineSeparator) : QChar(u'\n');
                blockLength_ = sharesBlock ? blockLength_ + 1 : 0;
                lineLength_ = 0;
                ++lines_;
            } else if (c == QChar::LineSeparator) {
                if (!ownSeparators.empty() && ownSeparators.back().second == i)
                    ++ownSeparators.back().second;
                else
                    ownSeparators.emplace_back(i, i + 1);
                lineLength_ = 0;
                // A block holds no more of them than of shared lines. The break goes beside a line
                // separator, where it shows as one more empty line, but never between short lines
                // of the text.
                if (++blockLength_ >= SharedBlockLength) {
                    cuts.push_back(i + 1);
                    blockLength_ = 0;
                }
            } else {
                // Never between the halves of a surrogate pair.
                if (lineLength_ >= LongLinePiece && !c.isLowSurrogate()) {
                    cuts.push_back(i);
                    lineLength_ = blockLength_ = 0;
                }
                ++lineLength_;
                ++blockLength_;
            }
            if (changes) shown_[i] = c;
        }
        const int start = cursor_.position();
        cursor_.insertText(changes ? shown_ : QString::fromRawData(text.data(), text.size()), text_);
        QTextCursor at(cursor_);
        for (const auto& [from, to] : ownSeparators) {
            at.setPosition(start + int(from));
            at.setPosition(start + int(to), QTextCursor::KeepAnchor);
            at.setCharFormat(ownLineSeparator_);
        }
        // From the last break to the first, so that each goes where the text put it; the document
        // moves the writer's cursor along.
        for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
            at.setPosition(start + int(*cut));
            at.insertBlock(at.blockFormat(), pieceBreak_);
        }
    }

    QTextCursor& cursor_;
    QTextCharFormat text_;
    QTextCharFormat pieceBreak_;
    QTextCharFormat ownLineSeparator_;
    QString shown_;
    qsizetype lineLength_ = 0;
    qsizetype blockLength_ = 0;
    int lines_ = 0;
    bool heldCr_ = false;
};

PlainTextBox::PlainTextBox(QWidget* parent) : QPlainTextEdit(parent) {}

void PlainTextBox::setPlainText(const QString& text) {
    setInPieces([&text](PieceWriter& writer) { writer.write(text); });
}

void PlainTextBox::setPlainTextInParts(const NextPart& next) {
    setInPieces([&next](PieceWriter& writer) {
        for (QString part = next(); !part.isEmpty(); part = next()) writer.write(part);
    });
}

PlainTextBox::NextPart PlainTextBox::decodedParts(QByteArrayView bytes, QStringDecoder& decoder, bool readCutEnd) {
    return [bytes, &decoder, readCutEnd, at = qsizetype(0), ended = false]() mutable -> QString {
        while (at < bytes.size()) {
            const QByteArrayView slice = bytes.sliced(at, std::min(PartLength, bytes.size() - at));
            at += slice.size();
            QString part = decoder.decode(slice);
            if (!part.isEmpty()) return part;
        }
        if (ended || !readCutEnd) return {};
        ended = true;
        // The decoder keeps the start of a character the bytes end in for bytes that never come. A
        // line feed, which ends no character, makes it read that start as what it is, an invalid
        // character; the line feed is taken off again.
        QString rest = decoder.decode(QByteArrayView("\n", 1));
        if (rest.endsWith(QLatin1Char('\n'))) rest.chop(1);
        return rest;
    };
}

void PlainTextBox::setInPieces(const std::function<void(PieceWriter&)>& write) {
    QPlainTextEdit::setPlainText(QString());
    QTextDocument* doc = document();
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    PieceWriter writer(cursor);
    write(writer);
    writer.finish();
    cursor.endEditBlock();
    doc->setUndoRedoEnabled(undo);
    doc->setModified(false);
    setTextCursor(QTextCursor(doc));
}

QString PlainTextBox::toPlainText() const { return textBetween(0, document()->characterCount() - 1); }

PlainTextBox::NextPart PlainTextBox::textInParts() const {
    return [block = document()->begin()]() mutable -> QString {
        QString part;
        for (; block.isValid() && part.size() < PartLength; block = block.next())
            appendBlockText(part, block, block.position(), block.position() + block.length());
        return part;
    };
}

QString PlainTextBox::textBetween(int from, int to) const {
    QString text;
    text.reserve(to - from);
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() < to; block = block.next())
        appendBlockText(text, block, from, to);
    return text;
}

void PlainTextBox::unmarkCurrentFormat() {
    const QTextCharFormat format = currentCharFormat();
    if (const QTextCharFormat plain = unmarked(format); plain != format) setCurrentCharFormat(plain);
}

qsizetype PlainTextBox::room() const {
    const qsizetype now = text::gbkLength(toPlainText());
    const QTextCursor cursor = textCursor();
    return std::max<qsizetype>(maxBytes_, now) - now +
           text::gbkLength(textBetween(cursor.selectionStart(), cursor.selectionEnd()));
}

bool PlainTextBox::canInsertFromMimeData(const QMimeData* source) const { return source && source->hasText(); }

void PlainTextBox::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText()) return;
    const QString text = source->text();
    if (text.isEmpty()) return;
    if (maxBytes_ > 0 && text::gbkLength(withoutCrLf(text)) > room()) {
        tellPasteTooLong(viewport(), cursorRect());
        return;
    }
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    PieceWriter writer(cursor);
    writer.write(text);
    writer.finish();
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

QMimeData* PlainTextBox::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(textBetween(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

void PlainTextBox::keyPressEvent(QKeyEvent* event) {
    unmarkCurrentFormat();
    if (maxBytes_ > 0 && !isReadOnly()) {
        const QString typed = typedText(event);
        if (!typed.isEmpty() && text::gbkLength(typed) > room()) {
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void PlainTextBox::inputMethodEvent(QInputMethodEvent* event) {
    unmarkCurrentFormat();
    if (maxBytes_ > 0 && !event->commitString().isEmpty() && text::gbkLength(event->commitString()) > room()) {
        QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
        QPlainTextEdit::inputMethodEvent(&withoutCommit);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

}  // namespace orvane::ui
