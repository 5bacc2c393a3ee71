#pragma once

#include <QString>

class SpeechSynthesizer;

// What a synthesizer tells its delegate. Every method has a do-nothing default.
class SpeechSynthesizerDelegate {
public:
    virtual ~SpeechSynthesizerDelegate();

    // The text's audio starts playing.
    virtual void speechDidStart(SpeechSynthesizer *synthesizer, const QString &text);
    // The text was spoken; error is 0 on success.
    virtual void speechDidComplete(SpeechSynthesizer *synthesizer, const QString &text, int error);
    // stopSpeaking() cut speech short; the text under way and everything queued are dropped.
    virtual void speechDidCancel(SpeechSynthesizer *synthesizer);
};
