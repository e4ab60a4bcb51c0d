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

QString PlainTextBox::inPieces(const QString& text, int at, std::vector<int>& breaks) {
    QString shown;
    qsizetype copied = 0;  // how much of the text is in shown
    qsizetype lineLength = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Never between the halves of a surrogate pair.
        if (lineLength >= LongLinePiece && !breaksLine(c) && !c.isLowSurrogate()) {
            if (shown.isEmpty()) shown.reserve(text.size() + text.size() / LongLinePiece + 1);
            shown += QStringView(text).mid(copied, i - copied);
            copied = i;
            breaks.push_back(at + int(shown.size()));
            shown += QLatin1Char('\n');
            lineLength = 0;
        }
        lineLength = breaksLine(c) ? 0 : lineLength + 1;
    }
    if (!shown.isEmpty()) shown += QStringView(text).mid(copied);
    return shown;
}

void PlainTextBox::setPlainText(const QString& text) {
    std::vector<int> breaks;
    const QString normalised = withoutCrLf(text);
    const QString shown = inPieces(normalised, 0, breaks);
    QPlainTextEdit::setPlainText(breaks.empty() ? normalised : shown);
    pieceBreaks_ = std::move(breaks);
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
    cursor.removeSelectedText();
    std::vector<int> breaks;
    const QString shown = inPieces(text, cursor.position(), breaks);
    cursor.insertText(breaks.empty() ? text : shown);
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
