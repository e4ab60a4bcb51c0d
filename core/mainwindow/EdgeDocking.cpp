#include "mainwindow/EdgeDocking.h"

#include "mainwindow/MainWindow.h"
#include "program/ProgramState.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace orvane::core {

QPoint dockStep(const QRect& window, const QRect& area, QPoint pointer) {
    const int left = window.x(), top = window.y();
    const int areaLeft = area.x(), areaTop = area.y(), areaRight = area.x() + area.width();
    // Over what shows of the window, the right and bottom bounds included: its strip when docked.
    const QRect shown = dockedStrip(window, area);
    const bool outside = pointer.x() < shown.x() || pointer.x() > shown.x() + shown.width() ||
                         pointer.y() < shown.y() || pointer.y() > shown.y() + shown.height();
    QPoint place = window.topLeft();
    if (outside) {
        if (left <= areaLeft)
            place.setX(areaLeft + 2 - window.width());
        else if (left + window.width() >= areaRight)
            place.setX(areaRight - 2);
        else if (top <= areaTop + 1)
            place.setY(areaTop + 2 - window.height());
    } else {
        if (left <= areaLeft) place.setX(areaLeft);
        // A window left beyond the edge it docked at, where the area has since grown, comes back too.
        else if (left >= areaRight - 2)
            place.setX(areaRight - window.width());
        else if (top <= areaTop + 1)
            place.setY(areaTop);
    }
    return place;
}

QPoint reachStep(const QRect& window, const QRect& area, QPoint pointer) {
    if (window.height() <= area.height()) return dockStep(window, area, pointer);
    // The window's columns at the pointer's row: the left and right edges dock by them alone.
    const int left = dockStep(QRect(window.x(), pointer.y(), window.width(), 1), area, pointer).x();
    const QRect moved(left, window.y(), window.width(), window.height());
    if (dockedStrip(moved, area) != moved) return moved.topLeft();
    return showRowUnderPointer(moved, area, pointer);
}

QRect dockedStrip(const QRect& frame, const QRect& area) {
    if (frame.x() == area.x() + 2 - frame.width()) return {area.x(), frame.y(), 2, frame.height()};
    if (frame.x() == area.x() + area.width() - 2) return {frame.x(), frame.y(), 2, frame.height()};
    if (frame.y() == area.y() + 2 - frame.height()) return {frame.x(), area.y(), frame.width(), 2};
    return frame;
}

EdgeDocking::EdgeDocking(QWidget& window, std::function<void()> pointerMoved)
    : QObject(&window), window_(window), pointerMoved_(std::move(pointerMoved)) {
    QCoreApplication::instance()->installEventFilter(this);
}

QRect EdgeDocking::frame() const {
    // Anything else that placed the window since (a refresh of its layout, a drag) wins.
    const QRect shown = window_.geometry();
    return !strip_.isNull() && shown == strip_ ? frame_ : shown;
}

void EdgeDocking::showFrame(const QRect& frame, const QRect& area) {
    const QRect strip = dockedStrip(frame, area);
    const bool wasDocked = !strip_.isNull() && window_.geometry() == strip_;
    frame_ = frame;
    strip_ = strip == frame ? QRect() : strip;
    if (window_.geometry() != strip) window_.setGeometry(strip);
    // Back from its edge, the window shows above the windows that covered the rest of it.
    if (wasDocked && strip_.isNull()) window_.raise();
}

bool EdgeDocking::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool dragging = type == QEvent::DragEnter || type == QEvent::DragMove;
    // The window gets no pointer events while another program's drag holds the pointer: one means
    // that a drag that left no trace (refused at its entry) is over.
    const bool over =
        type == QEvent::DragLeave || type == QEvent::Drop || type == QEvent::MouseMove || type == QEvent::Enter;
    if (dragging || over) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == &window_) {
            dragOver_ = dragging;
            // A press held down is a drag of the window, which places it itself.
            if (type == QEvent::MouseMove && static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton &&
                pointerMoved_)
                pointerMoved_();
        }
    }
    return false;
}

void MainWindow::MainDockTimerTick() {
    // A drag over the window keeps it where its drop target is.
    if (docking_->dragOver()) return;
    const services::Desktop& desktop = *state_.services().desktop;
    const QRect frame = docking_->frame();
    const QRect area = desktop.availableArea();
    docking_->showFrame(QRect(reachStep(frame, area, desktop.cursorPosition()), frame.size()), area);
}

void MainWindow::followPointer() {
    const services::Desktop& desktop = *state_.services().desktop;
    const QRect frame = docking_->frame();
    const QRect area = desktop.availableArea();
    // Docking waits for its tick; only the rows of a window taller than the area follow at once.
    if (docking_->dragOver() || frame.height() <= area.height() || dockedStrip(frame, area) != frame) return;
    docking_->showFrame(QRect(showRowUnderPointer(frame, area, desktop.cursorPosition()), frame.size()), area);
}

}  // namespace orvane::core
