// The entry of the sound module, which the program loads at its first sound.

#include "services/linux/QtSound.h"

extern "C" Q_DECL_EXPORT orvane::services::Sound* orvaneCreateSound() { return new orvane::services::QtSound; }
