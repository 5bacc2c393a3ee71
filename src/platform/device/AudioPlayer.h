#pragma once

// A player for one short sound.
class AudioPlayer {
public:
    virtual ~AudioPlayer();
    // Loads the sound; false when the file is missing or cannot be read.
    virtual bool prepareToPlay() = 0;
    // Starts playing from where it stopped; true when playing was started.
    virtual bool play() = 0;
    virtual bool isPlaying() const = 0;
};
