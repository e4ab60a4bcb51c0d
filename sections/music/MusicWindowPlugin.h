#pragma once

#include <QString>
#include <QUrl>
#include <QtPlugin>
#include <functional>

class QWidget;

namespace orvane::web {

// What the online-music window needs from the program that opens it.
struct MusicWindowHost {
    // The window it belongs to: it stays above it and closes with it.
    QWidget* parent = nullptr;
    // The player page shown in the browser box.
    QUrl playerPage;
    // Opens an address the user clicked (the sponsor links) in the user's browser.
    std::function<void(const QString& address)> openAddress;
};

// The online-music window, built as a plugin of its own: only it needs the web engine, whose
// libraries would otherwise weigh on every start. The plugin links none of the program's libraries
// and uses the program's own copy of them, so a plugin of another build is refused by its IID.
class MusicWindowPlugin {
public:
    virtual ~MusicWindowPlugin() = default;
    // Opens the one music window of host.parent, or brings it to the front when it is open already.
    virtual QWidget* open(const MusicWindowHost& host) = 0;
};

}  // namespace orvane::web

#ifndef ORVANE_DISPLAY_VERSION
#error "ORVANE_DISPLAY_VERSION names the build the plugin belongs to"
#endif
#define ORVANE_MUSIC_WINDOW_PLUGIN_IID "org.orvane.MusicWindowPlugin/" ORVANE_DISPLAY_VERSION
Q_DECLARE_INTERFACE(orvane::web::MusicWindowPlugin, ORVANE_MUSIC_WINDOW_PLUGIN_IID)
