#include "ui/GbkLineEdit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QValidator>
#include <algorithm>

#include "text/Gbk.h"

namespace orvane::ui {

// Sees every change of the box's text, the program's included, before it is shown: refuses
// characters GBK cannot hold (an emoji, a zero-width joiner, a BOM would otherwise vanish or turn
// into "?" on their way to a file or digest) and cuts what a change brings in to the room left.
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

GbkLineEdit::GbkLineEdit(QWidget* parent) : QLineEdit(parent) { setValidator(new GbkValidator(this)); }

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
    // A typed character that does not fit is refused whole; a paste is cut by the validator.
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
