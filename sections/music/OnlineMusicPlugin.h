#pragma once

#include "music/MusicWindowPlugin.h"

#include <QObject>

namespace orvane::web {

// The plugin the program loads when the online-music window first opens.
class OnlineMusicPlugin : public QObject, public MusicWindowPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ORVANE_MUSIC_WINDOW_PLUGIN_IID)
    Q_INTERFACES(orvane::web::MusicWindowPlugin)
public:
    QWidget* open(const MusicWindowHost& host) override;
};

}  // namespace orvane::web
