#pragma once

#include <QString>

namespace orvane::services {

// Plays an audio file in the background; without a sound device, or with a file that cannot be
// played, nothing is heard and nothing is reported.
class Sound {
public:
    virtual ~Sound() = default;
    virtual void play(const QString& file) = 0;
    // Why no sound can be played at all (no usable sound module, no sound output), in the user's
    // words; empty when sounds can be played.
    virtual QString unavailable() { return {}; }
};

}  // namespace orvane::services
