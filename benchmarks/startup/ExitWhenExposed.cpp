#include "ExitWhenExposed.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace orvane::benchmarks {

namespace {

long peakKib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

class ExposeWatcher : public QObject {
public:
    ExposeWatcher(QWidget* window, std::function<void(QWidget*)> exposed)
        : QObject(window), window_(window), exposed_(std::move(exposed)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Expose) return false;
        auto* handle = qobject_cast<QWindow*>(watched);
        if (!handle || !handle->isExposed()) return false;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->windowHandle() == handle && (!window_ || top == window_)) exposed_(top);
        }
        return false;
    }

private:
    QWidget* window_;
    std::function<void(QWidget*)> exposed_;
};

}  // namespace

void onWindowExposed(std::function<void(QWidget*)> exposed) {
    qApp->installEventFilter(new ExposeWatcher(nullptr, std::move(exposed)));
}

void exitNow() {
    std::printf("peak-kib %ld\n", peakKib());
    std::fflush(stdout);
    std::_Exit(0);
}

void exitWhenExposed(QWidget* window) {
    qApp->installEventFilter(new ExposeWatcher(window, [](QWidget*) { exitNow(); }));
}

}  // namespace orvane::benchmarks
