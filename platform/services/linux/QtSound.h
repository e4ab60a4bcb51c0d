/*
 * Sound through a Qt media player whose player and output are made at the first play and owned
 * here.
 */
#pragma once

#include "services/Sound.h"

#include <memory>

class QAudioOutput;
class QMediaPlayer;

namespace orvane::services {

class QtSound : public Sound {
public:
    QtSound();
    ~QtSound() override;
    void play(const QString& file) override;
    QString unavailable() override;

private:
    // Declared before player_, so it is destroyed after the player that uses it.
    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QMediaPlayer> player_;
};

}  // namespace orvane::services
