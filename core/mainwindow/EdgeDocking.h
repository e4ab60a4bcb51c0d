#pragma once

#include "mainwindow/WindowPlacement.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <functional>

class QWidget;

namespace orvane::core {

// One tick of edge docking: where the window goes, given its whole frame, the work area (what
// panels and docks leave of the screen, whose edges the window docks at) and the pointer. Docked
// windows leave a strip of 2 pixels inside the area, and come back when the pointer touches it;
// the position of the frame alone tells whether it is docked.
QPoint dockStep(const QRect& window, const QRect& area, QPoint pointer);

// One tick for a window in an area: dockStep while the window fits the area's height. A taller
// window docks at the left and right edge alike but never at the top, where it could never show
// whole, and while the pointer is over its columns it shows the row under the pointer.
QPoint reachStep(const QRect& window, const QRect& area, QPoint pointer);

// The part of a window's frame that stays on screen: the strip of 2 pixels when the frame is docked
// at the left, right or top edge of the area, else the whole frame.
QRect dockedStrip(const QRect& frame, const QRect& area);

// How a window docks on screen. Window managers keep a window that moves itself off screen partly
// on it (Openbox leaves a tenth of it), so a docked window is not moved off screen but shrunk to its
// strip, which every manager leaves where it is; its whole frame is kept here meanwhile. A drag over
// the window (dragged files on their way to a drop target in it) keeps it out until it drops or
// leaves. The pointer's moves over the window are handed on, for a window that follows them.
class EdgeDocking : public QObject {
public:
    EdgeDocking(QWidget& window, std::function<void()> pointerMoved);

    // The window's whole frame, docked or not.
    QRect frame() const;
    // Shows the window with this frame: whole, or only its strip when the frame is docked at an
    // edge of the area; a window back from its strip is raised.
    void showFrame(const QRect& frame, const QRect& area);
    bool dragOver() const { return dragOver_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    std::function<void()> pointerMoved_;
    QRect frame_;
    QRect strip_;
    bool dragOver_ = false;
};

}  // namespace orvane::core
