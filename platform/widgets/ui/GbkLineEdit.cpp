#include "ui/GbkLineEdit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QToolTip>
#include <QValidator>
#include <algorithm>

#include "text/Gbk.h"

namespace orvane::ui {

// Sees every change of the box's text, the program's included, before it is shown: refuses
// characters GBK cannot hold (an emoji, a zero-width joiner, a BOM would otherwise vanish or turn
// into "?" on their way to a file or digest) and cuts what a change brings in to the room left
// (the user's pastes and drops were refused before, unless they fit whole).
class GbkValidator : public QValidator {
public:
    explicit GbkValidator(GbkLineEdit* edit) : QValidator(edit), edit_(edit) {}

    State validate(QString& input, int& position) const override {
        if (!text::fitsGbk(input)) return Invalid;
        if (edit_->maxBytes_ > 0 && !edit_->settingWhole_) fitChange(input, position);
        last_ = input;
        return Acceptable;
    }

private:
    // The change from the last text is the part between their common beginning and common end.
    void fitChange(QString& input, int& position) const {
        const qsizetype shorter = std::min(last_.size(), input.size());
        qsizetype begin = 0;
        while (begin < shorter && last_.at(begin) == input.at(begin)) ++begin;
        qsizetype end = 0;
        while (end < shorter - begin && last_.at(last_.size() - 1 - end) == input.at(input.size() - 1 - end)) ++end;
        const qsizetype before = text::gbkLength(last_);
        const qsizetype kept = text::gbkLength(last_.left(begin) + last_.right(end));
        const qsizetype room = std::max<qsizetype>(edit_->maxBytes_, before) - kept;
        const QString added = input.mid(begin, input.size() - begin - end);
        if (text::gbkLength(added) <= room) return;
        const QString fitting = gbkPrefix(added, room);
        input = input.left(begin) + fitting + input.right(end);
        position = int(begin + fitting.size());
    }

    GbkLineEdit* edit_;
    mutable QString last_;
};

namespace {

class FocusWatcher : public QObject {
public:
    FocusWatcher(QWidget* widget, std::function<void()> handler) : QObject(widget), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) handler_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> handler_;
};

}  // namespace

QString gbkPrefix(const QString& text, qsizetype maxBytes) {
    qsizetype bytes = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const qsizetype step = text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
        bytes += text::gbkLength(text.mid(end, step));
        if (bytes > maxBytes) break;
        end += step;
    }
    return text.left(end);
}

void tellPasteTooLong(QWidget* box, QRect cursor) {
    QToolTip::showText(box->mapToGlobal(cursor.bottomLeft()), PasteTooLongNotice, box);
}

GbkLineEdit::GbkLineEdit(QWidget* parent) : QLineEdit(parent) { setValidator(new GbkValidator(this)); }

bool GbkLineEdit::takesWhole(const QString& text) {
    const qsizetype characters = text.size() - selectedText().size() + this->text().size();
    const bool fits = characters <= maxLength() && (maxBytes_ <= 0 || text::gbkLength(text) <= room());
    if (!fits) tellPasteTooLong(this, cursorRect());
    return fits;
}

void GbkLineEdit::pasteWhole() {
    if (takesWhole(QGuiApplication::clipboard()->text(QClipboard::Clipboard))) paste();
}

void GbkLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    if (!menu) return;
    // The menu's paste, found by its caption (the line edit's own translation), pastes whole or not.
    for (QAction* action : menu->actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) != QLineEdit::tr("&Paste")) continue;
        disconnect(action, &QAction::triggered, this, &QLineEdit::paste);
        connect(action, &QAction::triggered, this, &GbkLineEdit::pasteWhole);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void GbkLineEdit::dropEvent(QDropEvent* event) {
    if (!isReadOnly() && event->mimeData()->hasText() && !takesWhole(event->mimeData()->text())) {
        event->ignore();
        return;
    }
    QLineEdit::dropEvent(event);
}

void GbkLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the selection of the X clipboard.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly() &&
        !takesWhole(clipboard->text(QClipboard::Selection))) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void GbkLineEdit::setMaxGbkBytes(int bytes) {
    maxBytes_ = bytes;
    if (maxBytes_ > 0 && text::gbkLength(text()) > maxBytes_) setText(gbkPrefix(text(), maxBytes_));
}

void GbkLineEdit::setWholeText(const QString& text) {
    settingWhole_ = true;
    setText(text);
    settingWhole_ = false;
    setCursorPosition(0);
}

qsizetype GbkLineEdit::room() const {
    const qsizetype now = text::gbkLength(text());
    return std::max<qsizetype>(maxBytes_, now) - now + text::gbkLength(selectedText());
}

void GbkLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Deferred, or the mouse press that gave the focus would place the cursor over the selection.
    if (selectAllOnFocus_) QTimer::singleShot(0, this, &QLineEdit::selectAll);
    emit gotFocus();
}

void GbkLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        event->accept();
        pasteWhole();
        return;
    }
    // A typed character that does not fit is refused whole.
    const QString typed = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (maxBytes_ > 0 && !isReadOnly() && !command && !typed.isEmpty() && typed.at(0).isPrint() &&
        text::gbkLength(typed) > room()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void GbkLineEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (maxBytes_ > 0 && !event->commitString().isEmpty() && text::gbkLength(event->commitString()) > room()) {
        QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&withoutCommit);
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void onFocus(QWidget* widget, std::function<void()> handler) {
    widget->installEventFilter(new FocusWatcher(widget, std::move(handler)));
}

}  // namespace orvane::ui
