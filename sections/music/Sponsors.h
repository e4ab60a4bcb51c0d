#pragma once

#include <QPoint>
#include <QString>
#include <span>

namespace orvane::web {

// A recommended-software link of the music window's banner: its label and picture, the
// caption, the place in the banner, the address it opens and its hover tip.
struct Sponsor {
    const char* label;
    const char* picture;
    const char* caption;
    QPoint place;
    const char* link;
    const char* tip;
};

// The eight sponsors, in the order of their hover tips.
std::span<const Sponsor> sponsors();

// Whether address is one of the sponsors' links: the only addresses the music window opens.
bool isSponsorLink(const QString& address);

}  // namespace orvane::web
