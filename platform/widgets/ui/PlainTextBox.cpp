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

// How many bytes the box decodes at once, and about how much of its text it gives at once when it
// is read in parts.
constexpr qsizetype PartLength = 16 * 1024;

QTextCharFormat unmarked(QTextCharFormat format) {
    format.clearProperty(PieceBreakMark);
    return format;
}

// The document positions of the breaks between pieces from one position to another.
std::vector<int> pieceBreaksBetween(const QTextDocument* document, int from, int to) {
    std::vector<int> breaks;
    for (QTextBlock block = document->findBlock(from).next(); block.isValid() && block.position() - 1 < to;
         block = block.next()) {
        if (block.charFormat().hasProperty(PieceBreakMark)) breaks.push_back(block.position() - 1);
    }
    return breaks;
}

}  // namespace

// Writes text at a cursor, one part of it after another, with its long lines cut into pieces; the
// breaks between pieces carry their mark. A CR LF pair becomes one line break, also where a part
// ends between the two.
class PlainTextBox::PieceWriter {
public:
    explicit PieceWriter(QTextCursor& cursor) : cursor_(cursor), text_(unmarked(cursor.charFormat())) {
        pieceBreak_ = text_;
        pieceBreak_.setProperty(PieceBreakMark, true);
    }

    void write(const QString& part) {
        if (part.isEmpty()) return;
        if (!heldCr_ && !part.contains(QLatin1Char('\r'))) return insert(part);
        QString withoutPairs;
        withoutPairs.reserve(part.size() + 1);
        if (heldCr_ && !part.startsWith(QLatin1Char('\n'))) withoutPairs += QLatin1Char('\r');
        heldCr_ = part.endsWith(QLatin1Char('\r'));
        const QStringView rest = heldCr_ ? QStringView(part).chopped(1) : QStringView(part);
        for (qsizetype i = 0; i < rest.size(); ++i) {
            if (rest[i] != QLatin1Char('\r') || i + 1 == rest.size() || rest[i + 1] != QLatin1Char('\n'))
                withoutPairs += rest[i];
        }
        insert(withoutPairs);
    }

    void finish() {
        if (heldCr_) insert(QStringLiteral("\r"));
        heldCr_ = false;
    }

private:
    // The text goes in whole, then the breaks between its pieces: the document takes in a long text
    // with one copy, never growing its store a piece at a time.
    void insert(const QString& text) {
        std::vector<qsizetype> cuts;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            // Never between the halves of a surrogate pair.
            if (lineLength_ >= LongLinePiece && !breaksLine(c) && !c.isLowSurrogate()) {
                cuts.push_back(i);
                lineLength_ = 0;
            }
            lineLength_ = breaksLine(c) ? 0 : lineLength_ + 1;
        }
        const int start = cursor_.position();
        cursor_.insertText(text, text_);
        // From the last break to the first, so that each goes where the text put it; the document
        // moves the writer's cursor along.
        QTextCursor at(cursor_);
        for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
            at.setPosition(start + int(*cut));
            at.insertBlock(at.blockFormat(), pieceBreak_);
        }
    }

    QTextCursor& cursor_;
    QTextCharFormat text_;
    QTextCharFormat pieceBreak_;
    qsizetype lineLength_ = 0;
    bool heldCr_ = false;
};

PlainTextBox::PlainTextBox(QWidget* parent) : QPlainTextEdit(parent) {}

bool PlainTextBox::hasLongLine(QStringView text) {
    qsizetype lineLength = 0;
    for (const QChar c : text) {
        lineLength = breaksLine(c) ? 0 : lineLength + 1;
        if (lineLength > LongLinePiece) return true;
    }
    return false;
}

void PlainTextBox::setPlainText(const QString& text) {
    if (!hasLongLine(text)) {
        QPlainTextEdit::setPlainText(withoutCrLf(text));
        return;
    }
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
        for (; block.isValid() && part.size() < PartLength; block = block.next()) {
            part += block.text();
            const QTextBlock next = block.next();
            if (next.isValid() && !next.charFormat().hasProperty(PieceBreakMark)) part += QLatin1Char('\n');
        }
        // The characters QTextDocument::toPlainText gives in their place.
        for (QChar& c : part) {
            if (c == QChar::Nbsp)
                c = QLatin1Char(' ');
            else if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == QChar(0xfdd0) ||
                     c == QChar(0xfdd1))
                c = QLatin1Char('\n');
        }
        return part;
    };
}

QString PlainTextBox::textBetween(int from, int to) const {
    QString text = QPlainTextEdit::toPlainText();
    const std::vector<int> breaks = pieceBreaksBetween(document(), from, to);
    if (from == 0 && to == text.size() && breaks.empty()) return text;
    // The breaks are taken out where the text stands, so that it is never copied whole again.
    QChar* out = text.data();
    int start = from;
    for (const int at : breaks) {
        out = std::copy(text.constData() + start, text.constData() + at, out);
        start = at + 1;
    }
    out = std::copy(text.constData() + start, text.constData() + to, out);
    text.truncate(out - text.constData());
    return text;
}

void PlainTextBox::unmarkCurrentFormat() {
    const QTextCharFormat format = currentCharFormat();
    if (format.hasProperty(PieceBreakMark)) setCurrentCharFormat(unmarked(format));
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
    const QString text = withoutCrLf(source->text());
    if (text.isEmpty()) return;
    if (maxBytes_ > 0 && text::gbkLength(text) > room()) {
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
    if (pieceBreaksBetween(document(), cursor.selectionStart(), cursor.selectionEnd()).empty())
        return QPlainTextEdit::createMimeDataFromSelection();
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
