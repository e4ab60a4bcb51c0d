#pragma once

#include <QObject>
#include <QSize>

class QWidget;

namespace orvane::music {

// Keeps a window within the work area of its screen (what panels and docks leave free), as the
// main window keeps itself: placed there when it shows and whenever the size of its frame changes
// (the window manager's frame comes after the window shows); one taller
// than the area follows the pointer over it, showing the row under the pointer, so that every part
// of it can be reached.
class ScreenFit : public QObject {
public:
    explicit ScreenFit(QWidget& window);

    // Moves the window into the work area, where it is not there already.
    void fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followPointer();

    QWidget& window_;
    QSize fitted_;  // the frame's size when the window was last placed
};

}  // namespace orvane::music
