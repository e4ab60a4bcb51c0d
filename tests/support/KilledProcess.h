#pragma once

#include <QProcess>
#include <QThread>

namespace orvane::testing {

// How a program run that was killed at a chosen moment went.
struct KilledRun {
    bool started = false;
    bool finished = false;  // it had ended on its own before the kill
    int exitCode = -1;
};

// Starts the program, kills it the given number of microseconds later and waits for its end. With
// fromFirstOutput, the time counts from the program's first output (a program that says when its
// work begins), so that the kills fall within that work and not its start-up.
inline KilledRun runAndKillAfter(const QString& program, const QStringList& arguments, int microseconds,
                                 bool fromFirstOutput = false) {
    KilledRun run;
    QProcess process;
    process.start(program, arguments);
    run.started = process.waitForStarted() && (!fromFirstOutput || process.waitForReadyRead(30000));
    if (!run.started) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    QThread::usleep(static_cast<unsigned long>(microseconds));
    process.kill();
    process.waitForFinished();
    run.finished = process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    return run;
}

}  // namespace orvane::testing
