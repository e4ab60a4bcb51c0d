#pragma once

#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>

namespace orvane::web {

// What the online-music window needs from the program that shows it.
struct MusicWindowHost {
    // The player page shown in the browser box.
    QUrl playerPage;
    // Opens an address the user clicked (the sponsor links) in the user's browser.
    std::function<void(const QString& address)> openAddress;
    // A page that has not loaded in this time is told as not loaded.
    std::chrono::milliseconds pageLoadTimeout{30000};
};

}  // namespace orvane::web
