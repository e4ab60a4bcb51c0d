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

}  // namespace

PlainTextBox::PlainTextBox(QWidget* parent) : QPlainTextEdit(parent) {
    connect(document(), &QTextDocument::contentsChange, this, &PlainTextBox::followChange);
}

bool PlainTextBox::hasLongLine(QStringView text) {
    qsizetype lineLength = 0;
    for (const QChar c : text) {
        lineLength = breaksLine(c) ? 0 : lineLength + 1;
        if (lineLength > LongLinePiece) return true;
    }
    return false;
}

std::vector<int> PlainTextBox::insertInPieces(QTextCursor& cursor, QStringView text) {
    std::vector<int> breaks;
    qsizetype copied = 0;  // how much of the text is in the document
    qsizetype lineLength = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Never between the halves of a surrogate pair.
        if (lineLength >= LongLinePiece && !breaksLine(c) && !c.isLowSurrogate()) {
            cursor.insertText(text.mid(copied, i - copied).toString());
            copied = i;
            breaks.push_back(cursor.position());
            cursor.insertBlock();
            lineLength = 0;
        }
        lineLength = breaksLine(c) ? 0 : lineLength + 1;
    }
    cursor.insertText(text.mid(copied).toString());
    return breaks;
}

void PlainTextBox::setPlainText(const QString& text) {
    const QString normalised = withoutCrLf(text);
    if (!hasLongLine(normalised)) {
        QPlainTextEdit::setPlainText(normalised);
        pieceBreaks_.clear();
        return;
    }
    // As QPlainTextEdit sets a text, a piece at a time: the text is never copied whole again.
    QPlainTextEdit::setPlainText(QString());
    QTextDocument* doc = document();
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    std::vector<int> breaks = insertInPieces(cursor, normalised);
    cursor.endEditBlock();
    doc->setUndoRedoEnabled(undo);
    doc->setModified(false);
    pieceBreaks_ = std::move(breaks);
    setTextCursor(QTextCursor(doc));
}

QString PlainTextBox::toPlainText() const {
    const QString shown = QPlainTextEdit::toPlainText();
    return pieceBreaks_.empty() ? shown : textBetween(0, int(shown.size()));
}

QString PlainTextBox::textBetween(int from, int to) const {
    const QString shown = QPlainTextEdit::toPlainText();
    QString text;
    text.reserve(to - from);
    int start = from;
    for (auto at = std::lower_bound(pieceBreaks_.begin(), pieceBreaks_.end(), from);
         at != pieceBreaks_.end() && *at < to; ++at) {
        text += QStringView(shown).mid(start, *at - start);
        start = *at + 1;
    }
    text += QStringView(shown).mid(start, to - start);
    return text;
}

void PlainTextBox::followChange(int from, int removed, int added) {
    if (pieceBreaks_.empty()) return;
    const auto first = std::lower_bound(pieceBreaks_.begin(), pieceBreaks_.end(), from);
    auto last = std::lower_bound(first, pieceBreaks_.end(), from + removed);
    // A change that only marks text for a new layout (a new font) reports the same length removed
    // and added: breaks whose separators still stand are kept.
    auto kept = first;
    for (auto at = first; at != last; ++at) {
        if (removed == added && document()->characterAt(*at) == QChar::ParagraphSeparator) *kept++ = *at;
    }
    last = pieceBreaks_.erase(kept, last);
    for (auto at = last; at != pieceBreaks_.end(); ++at) *at += added - removed;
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
    const std::vector<int> breaks = insertInPieces(cursor, text);
    cursor.endEditBlock();
    if (!breaks.empty()) {
        const auto at = std::lower_bound(pieceBreaks_.begin(), pieceBreaks_.end(), breaks.front());
        pieceBreaks_.insert(at, breaks.begin(), breaks.end());
    }
    setTextCursor(cursor);
    ensureCursorVisible();
}

QMimeData* PlainTextBox::createMimeDataFromSelection() const {
    if (pieceBreaks_.empty()) return QPlainTextEdit::createMimeDataFromSelection();
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(textBetween(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

void PlainTextBox::keyPressEvent(QKeyEvent* event) {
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
    if (maxBytes_ > 0 && !event->commitString().isEmpty() && text::gbkLength(event->commitString()) > room()) {
        QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
        QPlainTextEdit::inputMethodEvent(&withoutCommit);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

}  // namespace orvane::ui
