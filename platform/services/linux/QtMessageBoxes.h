#pragma once

#include "services/MessageBoxes.h"

#include <QMessageBox>
#include <QString>
#include <vector>

namespace orvane::services {

// What a message box style asks for, worked out without showing anything.
struct MessageBoxLayout {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    std::vector<MessageAnswer> answers;  // the buttons, left to right
    MessageAnswer defaultAnswer = MessageAnswer::Ok;
    MessageAnswer escapeAnswer = MessageAnswer::Ok;  // what closing the box without a button counts as
};

MessageBoxLayout messageBoxLayout(MessageStyle style);

// The answer of a standard button, and back; unknown buttons count as OK.
MessageAnswer answerForButton(QMessageBox::StandardButton button);
QMessageBox::StandardButton buttonForAnswer(MessageAnswer answer);
QString captionForAnswer(MessageAnswer answer);

class QtMessageBoxes : public MessageBoxes {
public:
    MessageAnswer show(QWidget* parent, const QString& text, MessageStyle style, const QString& title = {}) override;
};

}  // namespace orvane::services
