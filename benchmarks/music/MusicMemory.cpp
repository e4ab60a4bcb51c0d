// The main program's resident memory before the online-music window opens, with it open and after
// it closed, over a number of open-close cycles (10 unless given): the real program (a probe of
// it) and the real music program of this build, run from a program folder laid out here, on the
// platform of QT_QPA_PLATFORM. benchmarks/music/run-music-memory.sh runs it under Xvfb.

#include "ProbeFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString cycles = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("10");
    const QString here = QCoreApplication::applicationDirPath();

    QTemporaryDir folder;
    // The player page comes with its address: no server, and nothing from outside this machine.
    const QString probe =
        orvane::benchmarks::layOutProbeFolder(folder.path(), here + QStringLiteral("/orvane_music_memory_probe"),
                                              "[Update]\r\nServerAddress=http://127.0.0.1:9\r\n"
                                              "[Music]\r\nPlayerPage=data:text/html,%3Ch1%3Eplayer%3C/h1%3E\r\n");
    const QString release = folder.filePath(QStringLiteral("modules/" ORVANE_DISPLAY_VERSION));
    QDir().mkpath(release);
    if (!QFile::copy(QStringLiteral(ORVANE_MUSIC_PROGRAM), release + QStringLiteral("/orvane-music"))) {
        std::printf("cannot lay out the music program\n");
        return 1;
    }
    std::printf("platform %s, %s cycles, resident memory of the main program\n", qgetenv("QT_QPA_PLATFORM").constData(),
                qPrintable(cycles));
    std::fflush(stdout);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    child.setWorkingDirectory(folder.path());
    child.start(probe, {cycles});
    if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit) return 1;
    return child.exitCode();
}
