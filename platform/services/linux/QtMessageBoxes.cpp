#include "services/linux/QtMessageBoxes.h"

#include <QApplication>
#include <QGridLayout>
#include <QPushButton>

namespace orvane::services {

namespace {

constexpr int MinimumBoxWidth = 250;

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Stop:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// The window a box is centred over. A parent not yet shown (the main window while it starts) sits
// at the screen's corner, so the box goes over the window the user sees instead, such as the login
// window; with none shown, the box has no parent and Qt centres it on the screen.
QWidget* anchorFor(QWidget* parent) {
    QWidget* window = parent ? parent->window() : nullptr;
    if (window && window->isVisible()) return window;
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->isWindow() &&
            !(top->windowType() == Qt::ToolTip || top->windowType() == Qt::Popup))
            return top;
    }
    return nullptr;
}

}  // namespace

MessageBoxLayout messageBoxLayout(MessageStyle style) {
    MessageBoxLayout layout;
    layout.icon = qtIcon(style.icon);
    switch (style.buttons) {
        case MessageButtons::OkCancel:
            layout.answers = {MessageAnswer::Ok, MessageAnswer::Cancel};
            layout.escapeAnswer = MessageAnswer::Cancel;
            break;
        case MessageButtons::YesNo:
            layout.answers = {MessageAnswer::Yes, MessageAnswer::No};
            layout.escapeAnswer = MessageAnswer::No;
            break;
        case MessageButtons::SaveDiscardCancel:
            layout.answers = {MessageAnswer::Save, MessageAnswer::Discard, MessageAnswer::Cancel};
            layout.escapeAnswer = MessageAnswer::Cancel;
            break;
        case MessageButtons::Ok:
            layout.answers = {MessageAnswer::Ok};
            layout.escapeAnswer = MessageAnswer::Ok;
            break;
    }
    const bool secondDefault = style.defaultButton == MessageDefault::Second && layout.answers.size() > 1;
    layout.defaultAnswer = layout.answers[secondDefault ? 1 : 0];
    return layout;
}

MessageAnswer answerForButton(QMessageBox::StandardButton button) {
    switch (button) {
        case QMessageBox::Cancel:
            return MessageAnswer::Cancel;
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        case QMessageBox::Save:
            return MessageAnswer::Save;
        case QMessageBox::Discard:
            return MessageAnswer::Discard;
        default:
            return MessageAnswer::Ok;
    }
}

QMessageBox::StandardButton buttonForAnswer(MessageAnswer answer) {
    switch (answer) {
        case MessageAnswer::Cancel:
            return QMessageBox::Cancel;
        case MessageAnswer::Yes:
            return QMessageBox::Yes;
        case MessageAnswer::No:
            return QMessageBox::No;
        case MessageAnswer::Save:
            return QMessageBox::Save;
        case MessageAnswer::Discard:
            return QMessageBox::Discard;
        case MessageAnswer::Ok:
            break;
    }
    return QMessageBox::Ok;
}

QString captionForAnswer(MessageAnswer answer) {
    switch (answer) {
        case MessageAnswer::Cancel:
            return QStringLiteral("取消");
        case MessageAnswer::Yes:
            return QStringLiteral("是");
        case MessageAnswer::No:
            return QStringLiteral("否");
        case MessageAnswer::Save:
            return QStringLiteral("保存");
        case MessageAnswer::Discard:
            return QStringLiteral("不保存");
        case MessageAnswer::Ok:
            break;
    }
    return QStringLiteral("确定");
}

MessageAnswer QtMessageBoxes::show(QWidget* parent, const QString& text, MessageStyle style, const QString& title) {
    const MessageBoxLayout layout = messageBoxLayout(style);
    QWidget* anchor = anchorFor(parent);
    QMessageBox box(anchor);
    box.setIcon(layout.icon);
    box.setWindowTitle(title);
    box.setText(text);
    for (MessageAnswer answer : layout.answers) {
        QPushButton* button = box.addButton(buttonForAnswer(answer));
        button->setText(captionForAnswer(answer));
    }
    // Qt gives a short text no more width than its button needs: the box would look lost beside the
    // program's windows, with no room for a window manager's title bar. It is at least as wide as the
    // program's own boxes.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(MinimumBoxWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(),
                      0, 1, grid->columnCount());
    box.setDefaultButton(buttonForAnswer(layout.defaultAnswer));
    box.setEscapeButton(box.button(buttonForAnswer(layout.escapeAnswer)));
    box.exec();
    // The keyboard goes back to the window the box was shown for; without a window manager to hand
    // it back, it would go nowhere.
    if (anchor && anchor->isVisible()) anchor->activateWindow();
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked) return layout.escapeAnswer;
    return answerForButton(box.standardButton(clicked));
}

}  // namespace orvane::services
