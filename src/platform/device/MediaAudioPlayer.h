#pragma once

#include "device/AudioPlayer.h"

#include <QString>
#include <memory>

class QMediaPlayer;
class QAudioOutput;

// The desktop player on Qt Multimedia. The media pipeline is made only when the sound first plays.
class MediaAudioPlayer : public AudioPlayer {
public:
    explicit MediaAudioPlayer(const QString &path);
    ~MediaAudioPlayer() override;

    bool prepareToPlay() override;
    bool play() override;
    bool isPlaying() const override;

private:
    QString m_path;
    bool m_prepared = false;
#ifdef AMPORA_HAVE_MULTIMEDIA
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
#endif
};
