// A music program that stands in for the real one in the main program's tests: the real entry,
// built once for this build and once for another, with a plain label for a window. What the test
// asks of it comes through the environment:
//   ORVANE_STAND_IN_MUSIC_LOG    a file it adds "start <arguments>" and "end <exit code>" to
//   ORVANE_STAND_IN_MUSIC_SAYS   text it writes on its standard output as it makes its window
//   ORVANE_STAND_IN_MUSIC_LATER  text it writes on its standard output once its window is shown
//   ORVANE_STAND_IN_MUSIC_REPEAT how many times it writes each of these two texts (once by default)
//   ORVANE_STAND_IN_MUSIC_CRASH  when set, it crashes as it makes its window
//   ORVANE_STAND_IN_MUSIC_HANG   when set, it never makes its window

#include "MusicProgram.h"

#include <unistd.h>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

void say(const char* variable) {
    const QByteArray text = qgetenv(variable);
    const int times = qEnvironmentVariableIsSet("ORVANE_STAND_IN_MUSIC_REPEAT")
                          ? qEnvironmentVariableIntValue("ORVANE_STAND_IN_MUSIC_REPEAT")
                          : 1;
    for (int i = 0; i < times; ++i) std::fwrite(text.constData(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void log(const QByteArray& line) {
    QFile file(qEnvironmentVariable("ORVANE_STAND_IN_MUSIC_LOG"));
    if (file.fileName().isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    file.write(line + '\n');
}

}  // namespace

int main(int argc, char** argv) {
    QByteArrayList arguments;
    for (int i = 1; i < argc; ++i) arguments.append(argv[i]);
    log("start " + arguments.join(' '));
    const int code = orvane::music::MusicProgramEntry(
        argc, argv, QStringLiteral(ORVANE_BUILD_MARK), [](const orvane::web::MusicWindowHost& host) {
            if (qEnvironmentVariableIsSet("ORVANE_STAND_IN_MUSIC_CRASH")) std::abort();
            while (qEnvironmentVariableIsSet("ORVANE_STAND_IN_MUSIC_HANG")) ::pause();
            say("ORVANE_STAND_IN_MUSIC_SAYS");
            auto* window = new QLabel(host.playerPage.toString());
            window->setObjectName(QStringLiteral("StandInMusicWindow"));
            // After the line that says the window is shown.
            QTimer::singleShot(0, window, [] { say("ORVANE_STAND_IN_MUSIC_LATER"); });
            return window;
        });
    log("end " + QByteArray::number(code));
    return code;
}
