#include "ExitWhenExposed.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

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

void logInThen(std::function<void(QWidget*)> mainExposed) {
    onWindowExposed([mainExposed = std::move(mainExposed), loggingIn = false](QWidget* window) mutable {
        if (window->objectName() == QLatin1String("MainWindow")) mainExposed(window);
        if (window->objectName() != QLatin1String("LoginWindow") || loggingIn) return;
        loggingIn = true;
        QTimer::singleShot(0, window, [window] {
            window->findChild<QLineEdit*>(QStringLiteral("口令编辑框"))
                ->setText(qEnvironmentVariable("ORVANE_PROBE_PASSWORD"));
            window->findChild<QAbstractButton*>(QStringLiteral("登录按钮"))->click();
        });
    });
}

void exitNow() {
    // The moment of exposure on the system-wide monotonic clock, which the parent reads too: the
    // process's end (unmapping what it built) is no part of what a user waits for.
    const auto exposed = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("exposed-ns %lld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(exposed).count()));
    std::printf("peak-kib %ld\n", peakKib());
    // Processor time of all threads and of any child processes that ended so far: on a busy machine
    // work moved to another thread or process still competes for a processor, which this shows
    // beside the wall-clock figure.
    rusage self{};
    rusage children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    const auto microseconds = [](const rusage& u) {
        return static_cast<long long>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000000 + u.ru_utime.tv_usec +
               u.ru_stime.tv_usec;
    };
    std::printf("cpu-us %lld\n", microseconds(self) + microseconds(children));
    std::fflush(stdout);
    std::_Exit(0);
}

void exitWhenExposed(QWidget* window) {
    qApp->installEventFilter(new ExposeWatcher(window, [](QWidget*) { exitNow(); }));
}

}  // namespace orvane::benchmarks
