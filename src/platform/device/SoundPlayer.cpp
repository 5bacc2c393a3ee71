#include "device/SoundPlayer.h"

#include "device/MediaAudioPlayer.h"

namespace {
SoundPlayer::Factory &installedFactory()
{
    static SoundPlayer::Factory factory;
    return factory;
}
} // namespace

std::unique_ptr<AudioPlayer> SoundPlayer::create(const QString &resourcePath)
{
    if (const Factory &factory = installedFactory())
        return factory(resourcePath);
    return std::make_unique<MediaAudioPlayer>(resourcePath);
}

void SoundPlayer::setFactory(Factory factory)
{
    installedFactory() = std::move(factory);
}
