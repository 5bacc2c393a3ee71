/*
 * Counts creations, preparations and plays in a Log shared with the factory. Each player is listed
 * in the log's live list from construction to destruction, so tests can reach the players that
 * exist.
 */
#include "support/FakeAudioPlayer.h"

FakeAudioPlayer::FakeAudioPlayer(const QString &path, bool canPrepare, std::shared_ptr<Log> log)
    : m_path(path)
    , m_canPrepare(canPrepare)
    , m_log(std::move(log))
{
    ++m_log->created;
    m_log->live.append(this);
}

FakeAudioPlayer::~FakeAudioPlayer()
{
    m_log->live.removeOne(this);
}

bool FakeAudioPlayer::prepareToPlay()
{
    ++m_log->prepares;
    return m_canPrepare;
}

bool FakeAudioPlayer::play()
{
    ++m_log->plays;
    ++m_plays;
    m_playing = true;
    return true;
}
