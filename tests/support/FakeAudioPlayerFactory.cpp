/*
 * While alive, makes SoundPlayer create fakes, handing each one the shared log and whether its
 * path is marked unpreparable.
 */
#include "support/FakeAudioPlayerFactory.h"

#include "device/SoundPlayer.h"

FakeAudioPlayerFactory::FakeAudioPlayerFactory()
    : m_log(std::make_shared<FakeAudioPlayer::Log>())
    , m_unpreparable(std::make_shared<QSet<QString>>())
{
    // The lambda captures the shared pointers, not this, and looks up the set at each creation, so
    // paths marked after construction still apply.
    SoundPlayer::setFactory([log = m_log, unpreparable = m_unpreparable](const QString &path) {
        return std::make_unique<FakeAudioPlayer>(path, !unpreparable->contains(path), log);
    });
}

FakeAudioPlayerFactory::~FakeAudioPlayerFactory()
{
    SoundPlayer::setFactory({});
}

FakeAudioPlayer *FakeAudioPlayerFactory::player(const QString &path) const
{
    for (FakeAudioPlayer *p : m_log->live) {
        if (p->path() == path)
            return p;
    }
    return nullptr;
}
