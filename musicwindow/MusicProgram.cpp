/*
 * Runs the music window as a process of its own. It first checks that the program belongs to the
 * caller's build and that the arguments parse. It then starts Qt, builds the window through the
 * factory and links it to the main program over MainProgramPipe. The pipe carries the window's
 * address requests out and a raise request in, and the end of input closes the window. The
 * window's destruction quits the event loop.
 */
#include "MusicProgram.h"

#include "MainProgramPipe.h"
#include "ScreenFit.h"
#include "music/MusicProgramLink.h"

#include <unistd.h>
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <cstdio>

namespace orvane::music {

namespace {

namespace link = web::musiclink;

// Skips argv[0], the program's own path.
QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void bringToFront(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

int MusicProgramEntry(int argc, char** argv, const QString& ownBuild, const MusicWindowFactory& makeWindow) {
    const QStringList arguments = argumentsOf(argc, argv);
    const QString build = link::Arguments::buildOf(arguments);
    if (build != ownBuild) {
        std::fprintf(stderr, "orvane-music: this program belongs to build %s, not to build %s\n", qPrintable(ownBuild),
                     qPrintable(build));
        return link::ExitOtherBuild;
    }
    const std::optional<link::Arguments> given = link::Arguments::parse(arguments);
    if (!given) {
        std::fprintf(stderr, "orvane-music: the main program starts this program with its window's arguments\n");
        return link::ExitBadArguments;
    }

    // The browser's helper processes cannot set up their sandbox as root.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The web engine's views share one OpenGL context, made with the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Created only after the attribute above is set, because Qt reads that attribute when the
    // application is constructed.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvane-music"));

    MainProgramPipe pipe;
    web::MusicWindowHost host;
    host.playerPage = given->playerPage;
    host.openAddress = [&pipe](const QString& address) { pipe.send(link::openLine(address)); };
    // A QPointer turns null once the window is deleted, so the pipe's handlers below do nothing
    // after that.
    QPointer<QWidget> window = makeWindow(host);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The program ends with its window, whatever windows the web engine keeps besides it.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(window, &QObject::destroyed, &app, &QCoreApplication::quit);
    window->setGeometry(given->place);
    new ScreenFit(*window);
    // Any line other than RaiseLine is ignored.
    pipe.onLine([window](const QByteArray& line) {
        if (window && line == link::RaiseLine) bringToFront(window);
    });
    pipe.onEnd([window] {
        if (window) window->close();
    });
    window->show();
    // Sent only after show, so the main program hears of the window once it is up.
    pipe.send(link::ShownLine);
    return QApplication::exec();
}

}  // namespace orvane::music
