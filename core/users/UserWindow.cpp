/*
 * Provides the base of the user windows. Each one is a skinned window owned by the main window,
 * with a background picture, a bold white title and rows on a fixed grid. Subclasses build their
 * rows in their constructors and do their start-up work in created(). runCreatedAndWait calls
 * created() after making the window application-modal, then runs a local event loop until the
 * window is destroyed. Every way out goes through destroyWindow, which hides the window and
 * deletes it later, only once. Enter clicks whichever button the subclass last named as default.
 */
#include "users/UserWindow.h"

#include "mainwindow/WindowPlacement.h"
#include "program/ProgramState.h"
#include "text/Gbk.h"
#include "ui/GbkLineEdit.h"
#include "ui/GraphicButton.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QToolTip>
#include <algorithm>

namespace orvane::core {

namespace {

// Row r has its top at 62 + 32r, so row 3 sits at 158, 24 high. Labels start at 56 and boxes run
// from 132 to 304.
constexpr int kFirstRowTop = 62;
constexpr int kRowStep = 32;
constexpr int kRowHeight = 24;
constexpr int kLabelLeft = 56;
constexpr int kBoxLeft = 132;
constexpr int kBoxWidth = 172;

// Sees what is typed into a password box before the box refuses what does not fit, and says so.
class PasswordLimitNotice : public QObject {
public:
    explicit PasswordLimitNotice(ui::GbkLineEdit* box) : QObject(box), box_(box) {}

protected:
    // The filter always returns false, so the box still gets the event and refuses the extra text
    // itself; the filter only shows the notice.
    bool eventFilter(QObject*, QEvent* event) override {
        if (!box_->isReadOnly() && !fits(typedText(event))) {
            QToolTip::showText(box_->mapToGlobal(QPoint(0, box_->height())), PasswordTooLongNotice, box_);
        }
        return false;
    }

private:
    static QString typedText(QEvent* event) {
        // An input method delivers its text as the commit string. A key press counts only for
        // printable text without Ctrl, Alt or Meta, so Backspace and shortcuts never raise the
        // notice.
        if (event->type() == QEvent::InputMethod) return static_cast<QInputMethodEvent*>(event)->commitString();
        if (event->type() != QEvent::KeyPress) return {};
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool command = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const QString typed = key->text();
        return !command && !typed.isEmpty() && typed.at(0).isPrint() ? typed : QString();
    }
    bool fits(const QString& typed) const {
        if (typed.isEmpty()) return true;
        // As the box counts: a text the program set beyond the limit (the remembered password's
        // placeholder) may be typed over, never lengthened.
        const qsizetype now = text::gbkLength(box_->text());
        const qsizetype kept = now - text::gbkLength(box_->selectedText());
        // With a limit of 10, 8 bytes in the box and 2 of them selected, kept is 6. A Chinese
        // character adds 2 GBK bytes, giving 8, which fits.
        return kept + text::gbkLength(typed) <= std::max<qsizetype>(box_->maxGbkBytes(), now);
    }

    ui::GbkLineEdit* box_;
};

}  // namespace

void makePasswordBox(ui::GbkLineEdit* box) {
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    box->setMaxGbkBytes(MaxPasswordBytes);
    // The filter is parented to the box, so it is deleted with it.
    box->installEventFilter(new PasswordLimitNotice(box));
}

void centreOverOwner(QWidget* window, const services::Desktop& desktop) {
    const QRect area = desktop.availableArea();
    // The window is centred over the owner's top-level window when that is visible, otherwise over
    // the desktop's available area, and placeWithin then fits the rectangle to that area.
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    QRect wanted(QPoint(), window->size());
    wanted.moveCenter(owner && owner->isVisible() ? owner->frameGeometry().center() : area.center());
    window->move(placeWithin(wanted, area));
}

UserWindow::UserWindow(ProgramState& state, const QString& name, const QString& caption)
    : ui::SkinnedWindow(state.mainWindow()), state_(state) {
    setObjectName(name);
    setWindowTitle(caption);
    // Closing never deletes the window by itself; closeEvent routes through destroyWindow, the one
    // place that deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setBackgroundPicture(QStringLiteral(":/pictures/users/window.svg"), QSize(358, 238));

    auto* title = ui::addTransparentLabel(this, QStringLiteral("标题透明标签"), caption, {46, 10, 200, 26});
    QFont font = title->font();
    font.setPixelSize(16);
    font.setBold(true);
    title->setFont(font);
    title->setTextColor(Qt::white);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

ui::TransparentLabel* UserWindow::addRowLabel(const QString& text, int row) {
    auto* label = new ui::TransparentLabel(this);
    label->setText(text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setGeometry(kLabelLeft, kFirstRowTop + row * kRowStep, kBoxLeft - kLabelLeft - 4, kRowHeight);
    return label;
}

ui::GbkLineEdit* UserWindow::addRowEdit(const QString& name, int row, bool password) {
    auto* edit = new ui::GbkLineEdit(this);
    edit->setObjectName(name);
    edit->setGeometry(kBoxLeft, kFirstRowTop + row * kRowStep, kBoxWidth, kRowHeight);
    // Plain edits hold 10 GBK bytes; a password box then gets MaxPasswordBytes from
    // makePasswordBox.
    edit->setMaxGbkBytes(10);
    if (password) makePasswordBox(edit);
    return edit;
}

QComboBox* UserWindow::addRowCombo(const QString& name, int row) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(name);
    combo->setGeometry(kBoxLeft, kFirstRowTop + row * kRowStep, kBoxWidth, kRowHeight);
    return combo;
}

ui::GraphicButton* UserWindow::addFootButton(const QString& name, const QString& picture, bool left) {
    // Both buttons sit at y 192, 80 by 28: the left one at x 88, the right one at x 190.
    return ui::addGraphicButton(this, name, picture, {left ? 88 : 190, 192, 80, 28});
}

void UserWindow::setDefaultButton(QAbstractButton* button) { default_ = button; }

void UserWindow::destroyWindow() {
    // Several paths can end the window (a button, Escape, closeEvent, runCreatedAndWait), so the
    // flag makes the hide and the deletion happen once.
    if (destroyed_) return;
    destroyed_ = true;
    hide();
    // Deletion waits for the event loop, so the handler still running on this object can finish.
    // The destroyed signal then quits the loop in runCreatedAndWait.
    deleteLater();
}

void UserWindow::showCentred() {
    centreOverOwner(this, *state_.services().desktop);
    show();
    applyShape();
    activateWindow();
}

void UserWindow::runCreatedAndWait() {
    // The QPointer notices a deletion inside created(). The loop is skipped if created() already
    // destroyed the window or the program is ending.
    QPointer<UserWindow> self(this);
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    created();
    if (self && !destroyed_ && !state_.ending()) loop.exec();
    // A handler that ended the program left the window to the end of the loop.
    if (self && !destroyed_) destroyWindow();
}

void UserWindow::keyPressEvent(QKeyEvent* event) {
    // Plain Escape takes the same way as the close button: closeEvent, then destroyWindow.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    // Enter presses the current default button, running the subclass's click handler; with no
    // default set, the key goes to the base window.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && default_) {
        default_->click();
        return;
    }
    ui::SkinnedWindow::keyPressEvent(event);
}

void UserWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    destroyWindow();
}

}  // namespace orvane::core
