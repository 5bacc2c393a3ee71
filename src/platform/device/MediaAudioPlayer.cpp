#include "device/MediaAudioPlayer.h"

#include <QFile>
#include <QUrl>

#ifdef AMPORA_HAVE_MULTIMEDIA
#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaPlayer>

namespace {
// Qt 6.4's media backends crash building a player on a machine with no audio output or no decoders
// (a headless box, GStreamer without its base plugins), so such a machine simply does not play.
bool canPlayHere()
{
    static const bool can = !QMediaDevices::defaultAudioOutput().isNull()
        && !QMediaFormat().supportedFileFormats(QMediaFormat::Decode).isEmpty();
    return can;
}
} // namespace
#endif

MediaAudioPlayer::MediaAudioPlayer(const QString &path)
    : m_path(path)
{
}

MediaAudioPlayer::~MediaAudioPlayer() = default;

bool MediaAudioPlayer::prepareToPlay()
{
    if (m_prepared)
        return true;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return false;
    m_prepared = true;
    return true;
}

#ifdef AMPORA_HAVE_MULTIMEDIA

bool MediaAudioPlayer::play()
{
    if (!prepareToPlay())
        return false;
    if (!m_player) {
        if (!canPlayHere())
            return false;
        m_output = std::make_unique<QAudioOutput>();
        m_player = std::make_unique<QMediaPlayer>();
        m_player->setAudioOutput(m_output.get());
        const QUrl source
            = m_path.startsWith(u':') ? QUrl(QStringLiteral("qrc") + m_path) : QUrl::fromLocalFile(m_path);
        m_player->setSource(source);
    }
    if (m_player->error() != QMediaPlayer::NoError)
        return false;
    m_player->play();
    return true;
}

bool MediaAudioPlayer::isPlaying() const
{
    return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
}

#else

bool MediaAudioPlayer::play()
{
    return false;
}

bool MediaAudioPlayer::isPlaying() const
{
    return false;
}

#endif
