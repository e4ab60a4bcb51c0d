// The entry of the music module, which the program loads when the online-music window first opens.

#include "main/MainWindow.h"
#include "music/OnlineMusicWindow.h"

// The web engine sets up the graphics context it shares with its views when it is initialised; as
// a module loaded after the application started, it has to be asked to do so before its first view.
namespace QtWebEngineCore {
void initialize();
}

extern "C" Q_DECL_EXPORT void orvaneOpenOnlineMusicWindow(orvane::core::MainWindow* window) {
    static const bool engineReady = (QtWebEngineCore::initialize(), true);
    (void)engineReady;
    orvane::web::OnlineMusicWindow::open(*window);
}
