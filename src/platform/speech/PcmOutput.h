#pragma once

#include <QByteArray>
#include <functional>

// An audio output for 16-bit mono samples (Qt Multimedia's, in the media module).
class PcmOutput {
public:
    virtual ~PcmOutput() = default;
    // Starts playing in place of whatever played; ended runs on the main thread once the samples ran out or the
    // device gave up. False, and ended never runs, when they cannot be played here.
    virtual bool start(const QByteArray &pcm, int sampleRate, std::function<void()> ended) = 0;
    // Stops without calling ended.
    virtual void stop() = 0;
};
