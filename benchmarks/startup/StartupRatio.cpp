// Process start to login window exposed, and to main window exposed after a scripted login, of
// the real program, beside a bare Qt window with one label started the same way; each child runs
// several times, alternately, and the medians and their ratios are printed with processor time and
// peak memory.
// Run it on the platform to measure: offscreen, or under Xvfb with the real X platform
// (benchmarks/startup/run-startup-ratio.sh runs both).

#include "ProbeFolder.h"

#include <sched.h>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

struct Run {
    double ms = -1;
    double peakMib = -1;
    double cpuMs = -1;
};

QByteArray valueAfter(const QByteArray& out, const QByteArray& label) {
    const qsizetype at = out.lastIndexOf(label);
    if (at < 0) return {};
    const qsizetype end = out.indexOf('\n', at);
    return out.mid(at + label.size(), end < 0 ? -1 : end - at - label.size()).trimmed();
}

Run runChild(const QString& program, const QStringList& arguments, const QString& folder) {
    QProcess child;
    child.setProgram(program);
    child.setArguments(arguments);
    child.setWorkingDirectory(folder);
    // From the start of the child to the moment it saw its window exposed, both on the system-wide
    // steady clock; the child's teardown after that is not counted.
    const auto started = std::chrono::steady_clock::now().time_since_epoch();
    child.start();
    if (!child.waitForFinished(30000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) return {};
    const QByteArray out = child.readAllStandardOutput();
    const long long exposedNs = valueAfter(out, "exposed-ns ").toLongLong();
    if (exposedNs <= 0) return {};
    Run run;
    run.ms = (exposedNs - std::chrono::duration_cast<std::chrono::nanoseconds>(started).count()) / 1e6;
    run.peakMib = valueAfter(out, "peak-kib ").toDouble() / 1024.0;
    run.cpuMs = valueAfter(out, "cpu-us ").toDouble() / 1000.0;
    return run;
}

double median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The processors this process may run on: the budget of the main window is wider on one.
int usableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 9;
    const QString here = QCoreApplication::applicationDirPath();

    QTemporaryDir folder;
    // For profiling a child by hand: the laid-out folder stays, and its path is printed.
    if (qEnvironmentVariableIsSet("ORVANE_KEEP_STARTUP_FOLDER")) {
        folder.setAutoRemove(false);
        std::printf("program folder %s\n", qPrintable(folder.path()));
    }
    const QString probe =
        orvane::benchmarks::layOutProbeFolder(folder.path(), here + QStringLiteral("/orvane_startup_probe"));
    const QString bare = here + QStringLiteral("/orvane_bare_window");

    // The first start writes the account file; it and a first run of each child are not counted.
    runChild(probe, {QStringLiteral("main")}, folder.path());
    runChild(bare, {}, folder.path());
    runChild(probe, {QStringLiteral("login")}, folder.path());

    struct Series {
        std::vector<double> ms, peakMib, cpuMs;
        void add(const Run& run) { ms.push_back(run.ms), peakMib.push_back(run.peakMib), cpuMs.push_back(run.cpuMs); }
    } bareRuns, loginRuns, mainRuns;
    for (int i = 0; i < rounds; ++i) {
        const Run b = runChild(bare, {}, folder.path());
        const Run l = runChild(probe, {QStringLiteral("login")}, folder.path());
        const Run m = runChild(probe, {QStringLiteral("main")}, folder.path());
        if (b.ms < 0 || l.ms < 0 || m.ms < 0) {
            std::printf("a child failed (bare %.0f, login %.0f, main %.0f)\n", b.ms, l.ms, m.ms);
            return 1;
        }
        bareRuns.add(b), loginRuns.add(l), mainRuns.add(m);
    }

    const double base = median(bareRuns.ms);
    const double basePeak = median(bareRuns.peakMib);
    const int processors = usableProcessors();
    std::printf("platform %s, %d processor%s, %d rounds, medians\n", qgetenv("QT_QPA_PLATFORM").constData(), processors,
                processors == 1 ? "" : "s", rounds);
    std::printf("%-40s %8.1f ms  cpu %5.1f ms  peak %5.1f MiB\n", "bare window with one label", base,
                median(bareRuns.cpuMs), basePeak);
    const auto line = [base, basePeak](const char* what, const Series& runs, double budget, double peakBudget) {
        const double ratio = median(runs.ms) / base;
        const double peakRatio = median(runs.peakMib) / basePeak;
        const bool over = ratio > budget || (peakBudget > 0 && peakRatio > peakBudget);
        std::printf("%-40s %8.1f ms  cpu %5.1f ms  peak %5.1f MiB  ratio %.2f (budget %.1f)  peak ratio %.2f", what,
                    median(runs.ms), median(runs.cpuMs), median(runs.peakMib), ratio, budget, peakRatio);
        if (peakBudget > 0) std::printf(" (budget %.1f)", peakBudget);
        std::printf("%s\n", over ? "  OVER BUDGET" : "");
    };
    line("start to login window exposed", loginRuns, 1.4, 0);
    line("start to main window exposed (login)", mainRuns, processors == 1 ? 2.5 : 2.0, 1.8);
    // Figures from a busy machine say less; the load goes beside them.
    QFile load(QStringLiteral("/proc/loadavg"));
    if (load.open(QIODevice::ReadOnly)) std::printf("load average %s", load.readLine().constData());
    return 0;
}
