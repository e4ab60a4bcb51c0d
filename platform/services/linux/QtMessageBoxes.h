#pragma once

#include "services/MessageBoxes.h"

#include <QMessageBox>
#include <QString>
#include <vector>

namespace orvane::services {

// What a message box style asks for, worked out without showing anything.
struct MessageBoxLayout {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    std::vector<int> answers;  // the buttons, left to right, by their answer numbers
    int defaultAnswer = MessageAnswer::Ok;
    int escapeAnswer = MessageAnswer::Ok;  // what closing the box without a button counts as
};

MessageBoxLayout messageBoxLayout(int style);

// The answer number of a standard button, and back; unknown buttons count as OK.
int answerForButton(QMessageBox::StandardButton button);
QMessageBox::StandardButton buttonForAnswer(int answer);
QString captionForAnswer(int answer);

class QtMessageBoxes : public MessageBoxes {
public:
    int show(QWidget* parent, const QString& text, int style, const QString& title = {}) override;
};

}  // namespace orvane::services
