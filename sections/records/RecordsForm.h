#pragma once

#include "panelparts/FormUnits.h"

#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

namespace orvane::ui {
class GraphicButton;
class TransparentLabel;
}  // namespace orvane::ui

// Widgets that the records window and the add window build alike.
namespace orvane::desk::form {

// The 15 edit boxes of columns 1 to 15 at their places in a form 363 x 303, with their captions.
// The add window gets the type as the combo box 类型组合框, the records window as 类型编辑框1.
// Tab goes through the boxes from top to bottom and leaves the multi-line one; Enter in a
// single-line box runs confirm. Returns the first box.
QWidget* buildEditUnits(QWidget* form, bool typeAsCombo, std::function<void()> confirm);
// The text of an edit box of the form, and setting it; setting keeps the whole value, as the
// limits only hold what is typed.
QString editText(QWidget* form, int column);
void setEditText(QWidget* form, int column, const QString& text);

// A small box 270 x 74 with a title, a text, an optional picture and its 确定 and close buttons.
struct MessageBox {
    QWidget* box = nullptr;
    ui::TransparentLabel* text = nullptr;
    ui::GraphicButton* ok = nullptr;
    ui::GraphicButton* close = nullptr;
};
struct MessageBoxLayout {
    const char* box;
    const char* titleLabel;
    const char* title;
    const char* textLabel;
    const char* okButton;
    const char* closeButton;
    bool warning;
};
MessageBox buildMessageBox(QWidget* parent, const MessageBoxLayout& layout);
// Shows the box at its place and gives it the keyboard: its window comes to the front with the
// box's 确定 focused. Enter presses the focused button of the box, Escape its close button.
void showMessageBox(const MessageBox& box, int left, int top);
// Shows the box as showMessageBox does, as a question: until it is hidden, its window and the
// windows that belong to it take no click or key outside the box, and the keyboard stays on the
// box's buttons. When it closes, the keyboard goes back where it was.
void askQuestion(const MessageBox& box, int left, int top);

}  // namespace orvane::desk::form
