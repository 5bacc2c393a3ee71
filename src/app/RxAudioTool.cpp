/*
 * Plays named resource sounds. The first call for a name creates and prepares a player and keeps
 * it; later calls reuse it. A failed lookup, creation or preparation stores nothing, so the next
 * call tries again.
 */
#include "app/RxAudioTool.h"

#include "device/SoundPlayer.h"
#include "foundation/Bundle.h"

namespace {
RxAudioTool::Players &players()
{
    // Never destroyed: the players outlive every screen and must not be torn down after the application object.
    static auto *map = new RxAudioTool::Players;
    return *map;
}

bool start(AudioPlayer &player)
{
    // A sound that is already playing counts as success and is not restarted.
    return player.isPlaying() || player.play();
}
} // namespace

bool RxAudioTool::playMusic(const QString &name)
{
    if (name.isEmpty())
        return false;
    auto found = players().find(name);
    if (found != players().end())
        return start(*found->second);

    const QString path = Bundle::resourcePath(name);
    if (path.isEmpty())
        return false;
    std::unique_ptr<AudioPlayer> player = SoundPlayer::create(path);
    if (!player || !player->prepareToPlay())
        return false;
    AudioPlayer &stored = *players().emplace(name, std::move(player)).first->second;
    return start(stored);
}

const RxAudioTool::Players &RxAudioTool::musicPlayers()
{
    return players();
}
