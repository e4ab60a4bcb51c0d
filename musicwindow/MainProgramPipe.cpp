#include "MainProgramPipe.h"

#include "music/MusicProgramLink.h"

#include <unistd.h>
#include <cerrno>

namespace orvane::music {

MainProgramPipe::MainProgramPipe(QObject* parent) : QObject(parent), input_(STDIN_FILENO, QSocketNotifier::Read) {
    output_.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    connect(&input_, &QSocketNotifier::activated, this, [this] { readInput(); });
}

void MainProgramPipe::send(const QByteArray& line) {
    // A line break inside would make two lines of one.
    if (line.contains('\n') || line.size() > web::musiclink::MaxLineLength) return;
    output_.write(line + '\n');
}

void MainProgramPipe::readInput() {
    char buffer[512];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (got <= 0) {
        input_.setEnabled(false);
        if (onEnd_) onEnd_();
        return;
    }
    pending_.append(buffer, got);
    for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
        const QByteArray line = pending_.left(end);
        pending_.remove(0, end + 1);
        if (onLine_) onLine_(line);
    }
    // The main program sends only short lines: anything longer is dropped, not kept growing.
    if (pending_.size() > web::musiclink::MaxLineLength) pending_.clear();
}

}  // namespace orvane::music
