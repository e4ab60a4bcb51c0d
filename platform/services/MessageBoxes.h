#pragma once

#include <QString>

class QWidget;

namespace orvane::services {

// Message box styles as the program gives them: an icon (0 none, 16 stop, 32 question,
// 48 warning, 64 information) plus a button set (+1 OK and Cancel, +4 Yes and No) plus 256 to
// make the second button the default.
namespace MessageStyle {
constexpr int Plain = 0;
constexpr int OkCancel = 1;
constexpr int YesNo = 4;
constexpr int Stop = 16;
constexpr int Question = 32;
constexpr int Warning = 48;
constexpr int Information = 64;
constexpr int SecondDefault = 256;
}  // namespace MessageStyle

// The number of the pressed button.
namespace MessageAnswer {
constexpr int Ok = 0;
constexpr int Cancel = 1;
constexpr int Yes = 5;
constexpr int No = 6;
}  // namespace MessageAnswer

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows a modal message box and returns the pressed button's number.
    virtual int show(QWidget* parent, const QString& text, int style, const QString& title = {}) = 0;
};

}  // namespace orvane::services
