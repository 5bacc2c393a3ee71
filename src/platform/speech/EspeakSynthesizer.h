#pragma once

#include "speech/SpeechEngine.h"
#include "speech/SpeechSynthesizer.h"

#include <QStringList>

class PcmPlayer;

// The desktop synthesizer: espeak-ng's Mandarin voice on the speech thread, played through Qt Multimedia.
//
// Parameters map linearly onto espeak-ng's ranges: speed 0..100 → 80..450 words a minute (50 → 265),
// volume 0..100 → 0..200 (50 → 100, espeak-ng's normal loudness). Texts that are not whole numbers count as 50.
// "xiaoyan" or no voice selects "cmn"; any other name is tried as an espeak-ng voice, falling back to "cmn".
// With "tts_audio_path" set, each text's samples are also written there as raw 16-bit mono PCM
// (a relative path lands in the documents folder).
class EspeakSynthesizer : public SpeechSynthesizer {
    Q_OBJECT
public:
    explicit EspeakSynthesizer(QObject *parent = nullptr);
    ~EspeakSynthesizer() override;

    static int rateForSpeed(const QString &speed);
    static int volumeFor(const QString &volume);
    static QString voiceFor(const QString &voiceName);
    // What the current parameters ask of espeak-ng.
    SpeechEngine::Voice voice() const;

    void startSpeaking(const QString &text) override;
    void stopSpeaking() override;
    bool isSpeaking() const override;

    // Texts waiting behind the one being spoken.
    QStringList queuedTexts() const { return m_queue; }

Q_SIGNALS:
    // A text's samples came out of the engine (before playback).
    void synthesized(const QString &text, const QByteArray &pcm, int sampleRate);

private:
    void next();
    void synthesisDone(quint64 turn, const QString &text, const SpeechEngine::Result &result);
    void playbackDone(const QString &text);
    void saveAudio(const QByteArray &pcm) const;

    QStringList m_queue;
    QString m_current;
    bool m_busy = false;
    quint64 m_turn = 0;
    SpeechEngine::JobId m_job = 0;
    PcmPlayer *m_player;
};
