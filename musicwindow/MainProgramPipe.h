#pragma once

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QSocketNotifier>
#include <functional>

namespace orvane::music {

// The music program's link to the main program that started it: lines out on standard output,
// lines in from standard input. The end of the input means that the main program closed it or
// ended, either way no longer wants the window.
class MainProgramPipe : public QObject {
    Q_OBJECT
public:
    explicit MainProgramPipe(QObject* parent = nullptr);

    void send(const QByteArray& line);
    void onLine(std::function<void(const QByteArray&)> handler) { onLine_ = std::move(handler); }
    void onEnd(std::function<void()> handler) { onEnd_ = std::move(handler); }

private:
    void readInput();

    QFile output_;
    QSocketNotifier input_;
    QByteArray pending_;
    std::function<void(const QByteArray&)> onLine_;
    std::function<void()> onEnd_;
};

}  // namespace orvane::music
