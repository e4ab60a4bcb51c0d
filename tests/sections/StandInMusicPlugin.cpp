// A music-window plugin that stands in for the real one in the loader's tests, built once for this
// version of the program and once for another.

#include "music/MusicWindowPlugin.h"

#include <QLabel>

// Tells the test that this plugin's code ran, and which build of it.
static const bool announced = (qputenv("ORVANE_STAND_IN_MUSIC_PLUGIN_RAN", ORVANE_DISPLAY_VERSION), true);

class StandInMusicPlugin : public QObject, public orvane::web::MusicWindowPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ORVANE_MUSIC_WINDOW_PLUGIN_IID)
    Q_INTERFACES(orvane::web::MusicWindowPlugin)
public:
    QWidget* open(const orvane::web::MusicWindowHost& host) override {
        auto* window = new QLabel(host.playerPage.toString(), host.parent, Qt::Window);
        window->setObjectName(QStringLiteral("StandInMusicWindow"));
        host.openAddress(QStringLiteral(ORVANE_DISPLAY_VERSION));
        return window;
    }
};

#include "StandInMusicPlugin.moc"
