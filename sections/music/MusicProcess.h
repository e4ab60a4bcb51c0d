#pragma once

#include <QObject>
#include <QProcess>
#include <QString>

namespace orvane::core {
class MainWindow;
}

namespace orvane::web {

// The music program of this release: the online-music window in a process of its own, so that
// closing the window gives back all the memory the web engine took.
QString musicProgramFile(const QString& programFolder);

// The music program as the main window runs it: one at a time, started when the window opens and
// ended with it. The addresses the user clicks in it open through the main program's shell; a
// program that cannot show its window is reported to the user.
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

signals:
    void windowShown();
    void ended();

private:
    void readLines();
    void handleLine(const QByteArray& line);
    void finished(int exitCode, QProcess::ExitStatus status);
    void failedToStart();
    void tellUser(const QString& why);

    core::MainWindow& window_;
    QProcess process_;
    // The window was shown: its program ending later is the user closing it, not a failure.
    bool shown_ = false;
    // The main program asked it to close.
    bool closing_ = false;
    // The rest of an overlong line is dropped up to its end.
    bool discarding_ = false;
};

}  // namespace orvane::web
