/*
 * Keeps a window inside its screen's work area through an event filter on the window and on the
 * whole application. A show, resize or move of the window schedules fit when the frame size
 * differs from fitted_, the size at the last fit. A pointer move over any widget in the window,
 * with no button held, calls followPointer.
 */
#include "ScreenFit.h"

#include "mainwindow/WindowPlacement.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace orvane::music {

namespace {

QRect workArea(const QWidget& window) {
    const QScreen* screen = window.screen();
    // With no screen this gives an empty rect, and both callers then leave the window alone.
    return screen ? screen->availableGeometry() : QRect();
}

}  // namespace

ScreenFit::ScreenFit(QWidget& window) : QObject(&window), window_(window) {
    window_.installEventFilter(this);
    // The browser's own widgets get the pointer's moves over the page.
    QApplication::instance()->installEventFilter(this);
}

void ScreenFit::fit() {
    const QRect area = workArea(window_);
    if (area.isEmpty()) return;
    const QRect frame = window_.frameGeometry();
    // Recorded before moving, so the move this causes, at the same size, does not schedule another
    // fit.
    fitted_ = frame.size();
    const QPoint place = core::placeWithin(frame, area);
    if (place != frame.topLeft()) window_.move(place);
}

void ScreenFit::followPointer() {
    const QRect area = workArea(window_);
    const QRect frame = window_.frameGeometry();
    // Only a window taller than the area follows the pointer.
    if (area.isEmpty() || frame.height() <= area.height()) return;
    const QPoint place = core::showRowUnderPointer(frame, area, QCursor::pos());
    if (place != frame.topLeft()) window_.move(place);
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::Resize:
        case QEvent::Move:
            if (watched == &window_ && window_.frameGeometry().size() != fitted_)
                QTimer::singleShot(0, this, &ScreenFit::fit);
            break;
        case QEvent::MouseMove: {
            const auto* widget = qobject_cast<QWidget*>(watched);
            // A press held down is a drag, which places the window itself.
            if (widget && widget->window() == &window_ && static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
                followPointer();
            break;
        }
        default:
            break;
    }
    // Events are only watched, never consumed.
    return false;
}

}  // namespace orvane::music
