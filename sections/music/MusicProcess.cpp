/*
 * Runs the music program as a child process of the main window and turns the lines it writes into
 * actions. open starts the process with arguments built by musiclink and arms the show timer.
 * readLines splits the output into lines, handleLine reacts to the shown line or to an open line,
 * and openAddress passes sponsor links on to the main program's shell. The flags shown_, closing_
 * and timedOut_ record whether an end was expected, so finished reports only unexpected ends, and
 * every message reaches the user through tellUser, after the current signal.
 */
#include "music/MusicProcess.h"

#include "mainwindow/MainWindow.h"
#include "modules/ProgramModules.h"
#include "music/MusicProgramLink.h"
#include "music/Sponsors.h"
#include "panelparts/SiteLines.h"
#include "program/DeploymentSettings.h"
#include "program/ProgramState.h"

#include <QDir>
#include <QFileInfo>
#include <QScreen>

namespace orvane::web {

// The program file is orvane-music in the release folder; no suffix is added here.
QString musicProgramFile(const QString& programFolder) {
    return modules::releaseFolder(programFolder) + QStringLiteral("/orvane-music");
}

MusicProcess::MusicProcess(core::MainWindow& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("MusicProcess"));
    // The music program's standard error goes to the main program's own error output, so only
    // standard output carries lines of the talk.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(&process_, &QProcess::readyReadStandardOutput, this, &MusicProcess::readLines);
    connect(&process_, &QProcess::finished, this, &MusicProcess::finished);
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // Only a failed start is reported here; an end after a successful start is reported by
        // finished.
        if (error == QProcess::FailedToStart) failedToStart();
    });
    showTimer_.setSingleShot(true);
    connect(&showTimer_, &QTimer::timeout, this, &MusicProcess::showTimedOut);
}

MusicProcess::~MusicProcess() {
    if (!running()) return;
    // Disconnected first so that finished and readLines do not run on an object being destroyed,
    // and tellUser queues nothing for it.
    disconnect(&process_, nullptr, this, nullptr);
    // Asked to close, the music program closes its window and ends within moments; one that does
    // not is ended by force rather than left behind.
    process_.closeWriteChannel();
    // At most about four seconds in all: two for a normal end, and two more after the kill.
    if (!process_.waitForFinished(2000)) {
        process_.kill();
        process_.waitForFinished(2000);
    }
}

MusicProcess& MusicProcess::of(core::MainWindow& window) {
    // Only a direct child counts; the process is parented to the window, so each window gets one,
    // and it is deleted with the window.
    auto* process = window.findChild<MusicProcess*>(QString(), Qt::FindDirectChildrenOnly);
    return process ? *process : *new MusicProcess(window);
}

void MusicProcess::open() {
    if (running()) {
        // One that is closing takes no more requests; it ends within moments.
        if (!closing_) process_.write(QByteArray(musiclink::RaiseLine) + '\n');
        return;
    }
    const QString programFolder = window_.state().folders().programFolder;
    const QString program = musicProgramFile(programFolder);
    // Checked only after the existence test below; a non-empty result names what the file is
    // instead, and goes into the message.
    const QString notAProgram = modules::notARegularFile(program);
    if (!QFileInfo::exists(program)) {
        tellUser(QStringLiteral("找不到在线音乐程序，无法打开在线音乐窗口。"));
        return;
    }
    if (!notAProgram.isEmpty()) {
        tellUser(QStringLiteral("在线音乐程序 %1 是%2，不是程序文件，无法打开在线音乐窗口。请重新安装 Orvane。")
                     .arg(QDir::toNativeSeparators(program), notAProgram));
        return;
    }
    musiclink::Arguments arguments;
    arguments.build = modules::buildMark();
    arguments.playerPage = QUrl(core::deploymentValue(programFolder, core::deployment::MusicPlayerPage));
    const QScreen* screen = window_.screen();
    // DesignPlace is relative to the screen's top-left corner: on a screen whose geometry starts
    // at (1920, 0) the window goes to (1970, 50) at 627×590; without a screen it goes to (50, 50).
    arguments.place = musiclink::DesignPlace.translated(screen ? screen->geometry().topLeft() : QPoint());
    // Reset for each start; sinceOpened_ is invalidated so that the first click of a new run is
    // not held back by the interval of the last run.
    shown_ = closing_ = discarding_ = timedOut_ = false;
    sinceOpened_.invalidate();
    process_.setWorkingDirectory(modules::releaseFolder(programFolder));
    process_.start(program, arguments.toList());
    // The shown line must arrive within showTimeout_ (15 s by default), or showTimedOut ends the
    // process.
    showTimer_.start(showTimeout_);
}

void MusicProcess::close() {
    if (!running()) return;
    closing_ = true;
    // Closing its standard input is the request to close; closing_ keeps finished from reporting
    // the end as a failure.
    process_.closeWriteChannel();
}

void MusicProcess::readLines() {
    // Reads while a whole line is buffered, or while more bytes wait than a line may hold, so an
    // overlong line cannot grow the buffer without end.
    while (process_.canReadLine() || process_.bytesAvailable() > musiclink::MaxLineLength) {
        QByteArray line = process_.readLine(musiclink::MaxLineLength + 2);
        const bool whole = line.endsWith('\n');
        // A 10000-byte line comes in pieces without a line break, and each piece sets discarding_;
        // the piece that ends it has its line break, is dropped too, and clears discarding_, so
        // the next line is read normally.
        if (discarding_ || !whole) {
            discarding_ = !whole;
            continue;
        }
        line.chop(1);
        handleLine(line);
    }
}

void MusicProcess::handleLine(const QByteArray& line) {
    // The show timer stops, so the process is no longer ended for not showing its window.
    if (line == musiclink::ShownLine) {
        showTimer_.stop();
        shown_ = true;
        emit windowShown();
        return;
    }
    // A line that is neither the shown line nor an open line is ignored.
    const std::optional<QString> address = musiclink::openedAddress(line);
    if (address) openAddress(*address);
}

void MusicProcess::openAddress(const QString& address) {
    // The window opens only its sponsors' links, when the user clicks one in the window shown;
    // anything else is no click of the user's, and is dropped.
    if (!shown_ || timedOut_ || !isSponsorLink(address)) return;
    // At most one address in each openInterval_: with 1000 ms, a second click 400 ms after the
    // first is dropped, not delayed. The interval restarts only when an address is actually
    // opened.
    if (sinceOpened_.isValid() && sinceOpened_.elapsed() < openInterval_.count()) return;
    sinceOpened_.start();
    panelparts::openSiteAddress(window_, address);
}

void MusicProcess::showTimedOut() {
    // The time-out may fire after the window has shown or the process has ended; then nothing
    // happens.
    if (shown_ || !running()) return;
    // Set before the kill, so finished takes the end as already told and openAddress refuses any
    // later line.
    timedOut_ = true;
    process_.kill();
    // Whole seconds and at least 1: a time-out of 500 ms reads as 1 second.
    tellUser(QStringLiteral("在线音乐程序在 %1 秒内没有打开窗口，已被结束。请稍后重新打开在线音乐。")
                 .arg(qMax<qint64>(1, std::chrono::duration_cast<std::chrono::seconds>(showTimeout_).count())));
}

void MusicProcess::finished(int exitCode, QProcess::ExitStatus status) {
    showTimer_.stop();
    // Lines written just before the end are read first, so a last shown line still sets shown_
    // before told is taken.
    readLines();
    const bool told = shown_ || closing_ || timedOut_;
    // timedOut_ and discarding_ stay as they are until open resets them at the next start.
    shown_ = closing_ = false;
    emit ended();
    if (told) return;
    // Exit code 3 is the music program's refusal of a main program of another build; any other end
    // before the window showed gets the general message.
    if (status == QProcess::NormalExit && exitCode == musiclink::ExitOtherBuild)
        tellUser(QStringLiteral("在线音乐程序不属于此版本，无法打开。"));
    else
        tellUser(QStringLiteral("在线音乐程序启动失败，无法打开在线音乐窗口。"));
}

void MusicProcess::failedToStart() { tellUser(QStringLiteral("在线音乐程序无法启动。")); }

void MusicProcess::tellUser(const QString& why) {
    // Told once the process's own signal has been handled, not inside it.
    QMetaObject::invokeMethod(
        this,
        [this, why] {
            // Runs later from the event loop; with this as the call's context, the call is dropped
            // if the object is destroyed first.
            window_.state().services().messageBoxes->show(&window_, why, services::MessageIcon::Warning,
                                                          QStringLiteral("Orvane"));
        },
        Qt::QueuedConnection);
}

}  // namespace orvane::web
