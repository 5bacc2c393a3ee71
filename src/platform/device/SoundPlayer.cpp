/*
 * Makes audio players in a fixed order: an installed factory, then the media backend's player
 * factory, else nullptr, which callers have to handle.
 */
#include "device/SoundPlayer.h"

#include "device/MediaBackend.h"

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
    if (const Factory &media = MediaBackend::factories().audioPlayer)
        return media(resourcePath);
    return nullptr;
}

void SoundPlayer::setFactory(Factory factory)
{
    installedFactory() = std::move(factory);
}
