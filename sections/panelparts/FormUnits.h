#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace orvane::core {
class MainWindow;
}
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

// One one-pixel line of an edit box's outline, and where its panel shows it.
struct FrameLine {
    const char* name;
    QRect place;
};

// The lines that outline an edit box of a panel: built hidden, then placed, shown and raised
// together whenever the panel opens.
class FrameLines {
public:
    FrameLines() = default;
    FrameLines(core::MainWindow& window, QWidget* parent, std::span<const FrameLine> lines);
    void show() const;

private:
    std::vector<std::pair<QWidget*, QRect>> lines_;
};

}  // namespace orvane::desk::form
