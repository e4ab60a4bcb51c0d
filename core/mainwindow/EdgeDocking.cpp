#include "mainwindow/EdgeDocking.h"

#include "mainwindow/MainWindow.h"
#include "program/ProgramState.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

namespace orvane::core {

QPoint dockStep(const QRect& window, int screenWidth, QPoint pointer) {
    constexpr double Tolerance = 0.0000001;
    const double left = window.x(), top = window.y(), width = window.width(), height = window.height();
    const double x = pointer.x(), y = pointer.y();
    const bool outside = x < left || x - (left + width) > Tolerance || y < top || y - (top + height) > Tolerance;
    QPoint place = window.topLeft();
    if (outside) {
        if (left <= 0)
            place.setX(2 - window.width());
        else if ((left + width) - screenWidth >= -Tolerance)
            place.setX(screenWidth - 2);
        else if (top <= 1)
            place.setY(2 - window.height());
    } else {
        if (left <= 0)
            place.setX(0);
        else if (std::abs(left - (screenWidth - 2)) <= Tolerance)
            place.setX(screenWidth - window.width());
        else if (top <= 1)
            place.setY(0);
    }
    return place;
}

QPoint reachStep(const QRect& window, const QRect& area, int screenWidth, QPoint pointer) {
    if (window.height() <= area.height()) return dockStep(window, screenWidth, pointer);
    // The window's columns at the pointer's row: the left and right edges dock by them alone.
    const int left = dockStep(QRect(window.x(), pointer.y(), window.width(), 1), screenWidth, pointer).x();
    const QRect moved(left, window.y(), window.width(), window.height());
    if (dockedStrip(moved, screenWidth) != moved) return moved.topLeft();
    return showRowUnderPointer(moved, area, pointer);
}

QRect dockedStrip(const QRect& frame, int screenWidth) {
    if (frame.x() == 2 - frame.width()) return {0, frame.y(), 2, frame.height()};
    if (frame.x() == screenWidth - 2) return {frame.x(), frame.y(), 2, frame.height()};
    if (frame.y() == 2 - frame.height()) return {frame.x(), 0, frame.width(), 2};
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

void EdgeDocking::showFrame(const QRect& frame, int screenWidth) {
    const QRect strip = dockedStrip(frame, screenWidth);
    frame_ = frame;
    strip_ = strip == frame ? QRect() : strip;
    if (window_.geometry() != strip) window_.setGeometry(strip);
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
    docking_->showFrame(
        QRect(reachStep(frame, desktop.availableArea(), desktop.screenWidth(), desktop.cursorPosition()), frame.size()),
        desktop.screenWidth());
}

void MainWindow::followPointer() {
    const services::Desktop& desktop = *state_.services().desktop;
    const QRect frame = docking_->frame();
    const QRect area = desktop.availableArea();
    // Docking waits for its tick; only the rows of a window taller than the area follow at once.
    if (docking_->dragOver() || frame.height() <= area.height() || dockedStrip(frame, desktop.screenWidth()) != frame)
        return;
    docking_->showFrame(QRect(showRowUnderPointer(frame, area, desktop.cursorPosition()), frame.size()),
                        desktop.screenWidth());
}

}  // namespace orvane::core
