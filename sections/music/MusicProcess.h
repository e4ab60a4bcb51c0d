#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>
#include <chrono>

namespace orvane::core {
class MainWindow;
}

namespace orvane::web {

// The music program of this release: the online-music window in a process of its own, so that
// closing the window gives back all the memory the web engine took.
QString musicProgramFile(const QString& programFolder);

// The music program as the main window runs it: one at a time, started when the window opens and
// ended with it. The addresses the user clicks in it open through the main program's shell, no more
// than a user can click: none before its window shows, at most one in each open interval. A program
// that cannot show its window, or does not within the show time-out, is ended and reported to the
// user.
class MusicProcess : public QObject {
    Q_OBJECT
public:
    explicit MusicProcess(core::MainWindow& window);
    // Ends the music program with the main window.
    ~MusicProcess() override;

    // The music process of the window, made at its first use.
    static MusicProcess& of(core::MainWindow& window);

    // Starts the music program, or brings its window to the front when it runs already.
    void open();
    // Closes the music window, which ends its program.
    void close();
    bool running() const { return process_.state() != QProcess::NotRunning; }
    qint64 processId() const { return process_.processId(); }

    static constexpr std::chrono::milliseconds DefaultShowTimeout{15000};
    static constexpr std::chrono::milliseconds DefaultOpenInterval{1000};
    // For the next start.
    void setShowTimeout(std::chrono::milliseconds timeout) { showTimeout_ = timeout; }
    void setOpenInterval(std::chrono::milliseconds interval) { openInterval_ = interval; }

signals:
    void windowShown();
    void ended();

private:
    void readLines();
    void handleLine(const QByteArray& line);
    void finished(int exitCode, QProcess::ExitStatus status);
    void failedToStart();
    void showTimedOut();
    void openAddress(const QString& address);
    void tellUser(const QString& why);

    core::MainWindow& window_;
    QProcess process_;
    // The window was shown: its program ending later is the user closing it, not a failure.
    bool shown_ = false;
    // The main program asked it to close.
    bool closing_ = false;
    // The rest of an overlong line is dropped up to its end.
    bool discarding_ = false;
    // It did not show its window in time and was ended: the user has been told.
    bool timedOut_ = false;
    QTimer showTimer_;
    std::chrono::milliseconds showTimeout_ = DefaultShowTimeout;
    std::chrono::milliseconds openInterval_ = DefaultOpenInterval;
    QElapsedTimer sinceOpened_;  // since the last address opened; invalid before the first
};

}  // namespace orvane::web
