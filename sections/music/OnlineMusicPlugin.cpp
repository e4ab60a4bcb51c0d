#include "music/OnlineMusicPlugin.h"

#include "music/OnlineMusicWindow.h"

// The engine's views need an OpenGL context shared by the whole application. Qt's documented ways
// to get one (Qt::AA_ShareOpenGLContexts, QtWebEngineQuick::initialize) must run before the
// application object exists and then create that context at every start: most of a second and
// some 60 MB here, for a window most starts never open. Drawing in software instead does not
// help: the engine of Qt 6.4 still asks the shared context for its format. So the plugin asks the
// engine to set the context up itself, once, before its first view, as the engine does for
// programs linked to it.
namespace QtWebEngineCore {
void initialize();
}

namespace orvane::web {

QWidget* OnlineMusicPlugin::open(const MusicWindowHost& host) {
    static const bool engineReady = (QtWebEngineCore::initialize(), true);
    (void)engineReady;
    return OnlineMusicWindow::open(host);
}

}  // namespace orvane::web
