#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

namespace orvane::ui {
class GraphicButton;
}  // namespace orvane::ui

// Widgets that the desk windows (records, add record, scheduled shutdown) build alike.
namespace orvane::desk::form {

// A picture box at its place, hidden until a handler shows it unless asked otherwise.
QWidget* pictureBox(QWidget* parent, const QString& name, const QString& picture, QRect place, bool hidden = true);
ui::GraphicButton* button(QWidget* parent, const QString& name, const QString& picture, QRect place,
                          const QString& caption = {});

// Runs a routine when the left button is pressed on the widget, or double-clicked.
void onLeftPress(QWidget* widget, std::function<void()> handler);
void onDoubleClick(QWidget* widget, std::function<void()> handler);

}  // namespace orvane::desk::form
