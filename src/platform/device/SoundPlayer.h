#pragma once

#include "device/AudioPlayer.h"

#include <QString>
#include <functional>
#include <memory>

// Makes audio players; tests replace the factory with a double.
class SoundPlayer {
public:
    using Factory = std::function<std::unique_ptr<AudioPlayer>(const QString &resourcePath)>;

    // A player for a resource (":/sounds/x.mp3") or a local file path; nullptr without the media module.
    static std::unique_ptr<AudioPlayer> create(const QString &resourcePath);
    // An empty factory goes back to the desktop player.
    static void setFactory(Factory factory);
};
