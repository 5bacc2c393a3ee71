#pragma once

#include "device/AudioPlayer.h"

#include <QString>
#include <map>
#include <memory>

// Short sounds from the application's resources, one player per file name, kept for the life of the process.
class RxAudioTool {
public:
    using Players = std::map<QString, std::unique_ptr<AudioPlayer>>;

    // name is the full file name with its extension. True when the sound plays or is already playing.
    static bool playMusic(const QString &name);
    static const Players &musicPlayers();
};
