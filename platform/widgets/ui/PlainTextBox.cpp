#include "ui/PlainTextBox.h"

#include "text/Gbk.h"
#include "ui/GbkLineEdit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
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

QString selectedText(const QTextCursor& cursor) {
    QString text = cursor.selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

}  // namespace

PlainTextBox::PlainTextBox(QWidget* parent) : QPlainTextEdit(parent) {}

qsizetype PlainTextBox::room() const {
    const qsizetype now = text::gbkLength(toPlainText());
    return std::max<qsizetype>(maxBytes_, now) - now + text::gbkLength(selectedText(textCursor()));
}

bool PlainTextBox::canInsertFromMimeData(const QMimeData* source) const { return source && source->hasText(); }

void PlainTextBox::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText()) return;
    QString text = source->text();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (maxBytes_ > 0) text = gbkPrefix(text, room());
    if (text.isEmpty()) return;
    textCursor().insertText(text);
    ensureCursorVisible();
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
