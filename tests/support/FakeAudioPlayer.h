#pragma once

#include "device/AudioPlayer.h"

#include <QList>
#include <QString>
#include <memory>

// An audio player that only counts. It plays until finish() is called.
class FakeAudioPlayer : public AudioPlayer {
public:
    struct Log {
        int created = 0;
        int prepares = 0;
        int plays = 0;
        QList<FakeAudioPlayer *> live;
    };

    FakeAudioPlayer(const QString &path, bool canPrepare, std::shared_ptr<Log> log);
    ~FakeAudioPlayer() override;

    bool prepareToPlay() override;
    bool play() override;
    bool isPlaying() const override { return m_playing; }

    QString path() const { return m_path; }
    int playCount() const { return m_plays; }
    // The sound reached its end.
    void finish() { m_playing = false; }

private:
    QString m_path;
    bool m_canPrepare;
    bool m_playing = false;
    int m_plays = 0;
    std::shared_ptr<Log> m_log;
};
