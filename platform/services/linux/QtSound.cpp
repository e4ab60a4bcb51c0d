/*
 * Plays sound files through Qt Multimedia, making one player and output at the first sound and
 * reusing them, so each play replaces the source still playing.
 */
#include "services/linux/QtSound.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace orvane::services {

// Set here, before this object makes any player.
QtSound::QtSound() {
    // The FFmpeg backend crashes on machines without a sound device; GStreamer fails gracefully.
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

QtSound::~QtSound() = default;

QString QtSound::unavailable() {
    if (!QMediaDevices::audioOutputs().isEmpty()) return {};
    return QStringLiteral("本机没有可用的声音输出设备，无法播放声音。");
}

void QtSound::play(const QString& file) {
    // With no output device nothing is made or played; unavailable() reports the same case as a
    // message.
    if (file.isEmpty() || QMediaDevices::audioOutputs().isEmpty()) return;
    if (!player_) {
        output_ = std::make_unique<QAudioOutput>();
        player_ = std::make_unique<QMediaPlayer>();
        player_->setAudioOutput(output_.get());
    }
    player_->setSource(QUrl::fromLocalFile(file));
    player_->play();
}

}  // namespace orvane::services
