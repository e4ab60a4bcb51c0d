#include "ui/GbkLineEdit.h"

#include <QEvent>
#include <QTimer>
#include <QValidator>

#include "text/Gbk.h"

namespace orvane::ui {

namespace {

// The longest prefix of text that takes at most maxBytes in GBK, never splitting a surrogate pair.
QString gbkPrefix(const QString& text, int maxBytes) {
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

// Refuses an edit that would bring in a character GBK cannot hold (an emoji, a zero-width joiner,
// a BOM): such a character would otherwise vanish or turn into "?" on its way to a file or digest.
class GbkValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override { return text::fitsGbk(input) ? Acceptable : Invalid; }
};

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

GbkLineEdit::GbkLineEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new GbkValidator(this));
    // Pasting from the context menu and programmatic inserts reach no event handler of ours.
    connect(this, &QLineEdit::textChanged, this, &GbkLineEdit::trimToLimit);
}

void GbkLineEdit::setMaxGbkBytes(int bytes) {
    maxBytes_ = bytes;
    trimToLimit();
}

void GbkLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Deferred, or the mouse press that gave the focus would place the cursor over the selection.
    if (selectAllOnFocus_) QTimer::singleShot(0, this, &QLineEdit::selectAll);
    emit gotFocus();
}

void GbkLineEdit::keyPressEvent(QKeyEvent* event) {
    beforeEdit_ = {text(), cursorPosition()};
    QLineEdit::keyPressEvent(event);
    trimToLimit();
    beforeEdit_.reset();
}

void GbkLineEdit::inputMethodEvent(QInputMethodEvent* event) {
    beforeEdit_ = {text(), cursorPosition()};
    QLineEdit::inputMethodEvent(event);
    trimToLimit();
    beforeEdit_.reset();
}

void GbkLineEdit::trimToLimit() {
    if (maxBytes_ <= 0) return;
    const QString current = text();
    const qsizetype bytes = text::gbkLength(current);
    if (bytes <= maxBytes_) return;
    // A longer text that the program put into the box stays: typing may shorten it, never lengthen it.
    if (beforeEdit_ && text::gbkLength(beforeEdit_->first) > maxBytes_) {
        if (bytes > text::gbkLength(beforeEdit_->first)) {
            setText(beforeEdit_->first);
            setCursorPosition(beforeEdit_->second);
        }
        return;
    }
    const int cursor = cursorPosition();
    const QString fitting = gbkPrefix(current, maxBytes_);
    setText(fitting);
    setCursorPosition(std::min(cursor, int(fitting.size())));
}

void onFocus(QWidget* widget, std::function<void()> handler) {
    widget->installEventFilter(new FocusWatcher(widget, std::move(handler)));
}

}  // namespace orvane::ui
