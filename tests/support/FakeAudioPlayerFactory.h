#pragma once

#include "support/FakeAudioPlayer.h"

#include <QSet>

// Makes FakeAudioPlayers for SoundPlayer while it lives; the desktop player comes back when it is destroyed.
class FakeAudioPlayerFactory {
public:
    FakeAudioPlayerFactory();
    ~FakeAudioPlayerFactory();

    // Players for this path fail prepareToPlay (a file that cannot be read).
    void setUnpreparable(const QString &path) { m_unpreparable->insert(path); }

    const FakeAudioPlayer::Log &log() const { return *m_log; }
    // The live player made for path, or nullptr.
    FakeAudioPlayer *player(const QString &path) const;

private:
    std::shared_ptr<FakeAudioPlayer::Log> m_log;
    std::shared_ptr<QSet<QString>> m_unpreparable;
};
