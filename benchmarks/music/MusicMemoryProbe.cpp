// The real program's entry with its real services: after a scripted login it opens and closes the
// online-music window the number of times given, as its button does, and prints its own resident
// memory before each opening, with the window open and after each closing, with the music
// program's (its process and the web engine's helpers below it) beside them; then it ends.

#include "AllSections.h"
#include "ExitWhenExposed.h"
#include "entry/ProgramEntry.h"
#include "mainwindow/MainWindow.h"
#include "music/MusicProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

int cycles = 10;

double residentMib(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The process and every process below it.
double treeMib(qint64 pid) {
    double total = residentMib(pid);
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks + QLatin1Char('/') + task + QStringLiteral("/children"));
        if (!children.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& child : children.readAll().split(' '))
            if (!child.trimmed().isEmpty()) total += treeMib(child.toLongLong());
    }
    return total;
}

[[noreturn]] void fail(const char* what) {
    std::printf("%s\n", what);
    std::fflush(stdout);
    std::_Exit(1);
}

// Runs the event loop until the signal comes, or a minute has passed.
template <typename Signal>
bool waitFor(orvane::web::MusicProcess& music, Signal signal) {
    QEventLoop loop;
    QTimer::singleShot(60000, &loop, [&loop] { loop.exit(1); });
    QObject::connect(&music, signal, &loop, [&loop] { loop.exit(0); });
    return loop.exec() == 0;
}

// Lets the program do what it does after a step (deferred deletions, the page's loading).
void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void measure(orvane::core::MainWindow& window) {
    orvane::web::MusicProcess& music = orvane::web::MusicProcess::of(window);
    const qint64 self = QCoreApplication::applicationPid();
    settle(1000);
    std::printf("%-6s %10s %10s %10s %14s\n", "cycle", "before", "open", "closed", "music program");
    double first = 0, worst = 0, firstClosed = 0, lastClosed = 0;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        const double before = residentMib(self);
        music.open();
        if (!waitFor(music, &orvane::web::MusicProcess::windowShown)) fail("the music window did not open");
        settle(1500);
        const double open = residentMib(self);
        const double child = treeMib(music.processId());
        music.close();
        if (!waitFor(music, &orvane::web::MusicProcess::ended)) fail("the music program did not end");
        settle(500);
        const double closed = residentMib(self);
        std::printf("%-6d %7.1f MiB %6.1f MiB %6.1f MiB %10.1f MiB\n", cycle, before, open, closed, child);
        if (cycle == 1) first = before, firstClosed = closed;
        lastClosed = closed;
        worst = std::max(worst, closed - before);
    }
    std::printf("closed minus before, worst cycle: %.1f MiB (budget 5)\n", worst);
    std::printf("closed, last cycle minus first:   %.1f MiB (growth over %d cycles)\n", lastClosed - firstClosed,
                cycles);
    std::printf("closed, last cycle minus before the first opening: %.1f MiB\n", lastClosed - first);
    std::fflush(stdout);
    std::_Exit(0);
}

void scriptTheRun() {
    orvane::benchmarks::logInThen([measuring = false](QWidget* window) mutable {
        if (measuring) return;
        measuring = true;
        auto* main = qobject_cast<orvane::core::MainWindow*>(window);
        QTimer::singleShot(0, main, [main] { measure(*main); });
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(scriptTheRun)

int main(int argc, char** argv) {
    if (argc > 1) cycles = std::max(1, std::atoi(argv[1]));
    return orvane::core::ProgramEntry(argc, argv, orvane::app::allSections());
}
