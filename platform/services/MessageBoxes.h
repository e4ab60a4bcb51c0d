#pragma once

#include <QString>

class QWidget;

namespace orvane::services {

enum class MessageIcon { None, Stop, Question, Warning, Information };

// The buttons of a box, left to right.
enum class MessageButtons { Ok, OkCancel, YesNo, SaveDiscardCancel };

// Which button Enter presses.
enum class MessageDefault { First, Second };

// The pressed button; closing a box without one counts as its escape button (Cancel, No or OK).
enum class MessageAnswer { Ok, Cancel, Yes, No, Save, Discard };

// How a box looks: an icon alone gives a box with one OK button.
struct MessageStyle {
    MessageStyle(MessageIcon icon = MessageIcon::None, MessageButtons buttons = MessageButtons::Ok,
                 MessageDefault defaultButton = MessageDefault::First)
        : icon(icon), buttons(buttons), defaultButton(defaultButton) {}

    MessageIcon icon;
    MessageButtons buttons;
    MessageDefault defaultButton;

    friend bool operator==(const MessageStyle&, const MessageStyle&) = default;
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows a modal message box and returns the pressed button.
    virtual MessageAnswer show(QWidget* parent, const QString& text, MessageStyle style, const QString& title = {}) = 0;
};

}  // namespace orvane::services
