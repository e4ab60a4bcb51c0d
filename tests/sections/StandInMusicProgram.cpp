// A music program that stands in for the real one in the main program's tests: the real entry,
// built once for this build and once for another, with a plain label for a window. What the test
// asks of it comes through the environment:
//   ORVANE_STAND_IN_MUSIC_LOG    a file it adds "start <arguments>" and "end <exit code>" to
//   ORVANE_STAND_IN_MUSIC_SAYS   text it writes on its standard output as it makes its window
//   ORVANE_STAND_IN_MUSIC_CRASH  when set, it crashes as it makes its window

#include "MusicProgram.h"

#include <QFile>
#include <QLabel>
#include <cstdio>
#include <cstdlib>

namespace {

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
    const int code = orvane::music::MusicProgramEntry(argc, argv, QStringLiteral(ORVANE_DISPLAY_VERSION),
                                                      [](const orvane::web::MusicWindowHost& host) {
                                                          if (qEnvironmentVariableIsSet("ORVANE_STAND_IN_MUSIC_CRASH"))
                                                              std::abort();
                                                          const QByteArray says = qgetenv("ORVANE_STAND_IN_MUSIC_SAYS");
                                                          std::fwrite(says.constData(), 1, says.size(), stdout);
                                                          std::fflush(stdout);
                                                          auto* window = new QLabel(host.playerPage.toString());
                                                          window->setObjectName(QStringLiteral("StandInMusicWindow"));
                                                          return window;
                                                      });
    log("end " + QByteArray::number(code));
    return code;
}
