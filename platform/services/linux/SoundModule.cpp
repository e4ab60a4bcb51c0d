// The sound module, which the program loads at its first sound.

#include "modules/ModuleBuildMark.h"
#include "services/linux/QtSound.h"

#include <QObject>

class QtSoundModule : public QObject, public orvane::modules::SoundModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ORVANE_SOUND_MODULE_IID "/" ORVANE_MODULE_BUILD)
    Q_INTERFACES(orvane::modules::SoundModule)
public:
    orvane::services::Sound* createSound() override { return new orvane::services::QtSound; }
};

#include "SoundModule.moc"
