// The entry of the sound module, which the program loads at its first sound.

#include "modules/ModuleBuildMark.h"
#include "services/linux/QtSound.h"

ORVANE_MODULE_BUILD_MARK

extern "C" Q_DECL_EXPORT orvane::services::Sound* orvaneCreateSound() { return new orvane::services::QtSound; }
