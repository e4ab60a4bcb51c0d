#pragma once

#include <QtPlugin>

namespace orvane::services {
class Mail;
class Sound;
}  // namespace orvane::services

namespace orvane::modules {

// What the mail module offers the program: mail through libcurl.
class MailModule {
public:
    virtual ~MailModule() = default;
    virtual services::Mail* createMail() = 0;
};

// What the sound module offers the program: sound through Qt Multimedia.
class SoundModule {
public:
    virtual ~SoundModule() = default;
    virtual services::Sound* createSound() = 0;
};

}  // namespace orvane::modules

// The interfaces' names. A module announces in its plugin metadata the interface's name followed
// by "/" and the build it belongs to (modules/ModuleBuildMark.h), and the program compares that
// with its own build before any of the module's code runs.
#define ORVANE_MAIL_MODULE_IID "org.orvane.MailModule"
#define ORVANE_SOUND_MODULE_IID "org.orvane.SoundModule"
Q_DECLARE_INTERFACE(orvane::modules::MailModule, ORVANE_MAIL_MODULE_IID)
Q_DECLARE_INTERFACE(orvane::modules::SoundModule, ORVANE_SOUND_MODULE_IID)
