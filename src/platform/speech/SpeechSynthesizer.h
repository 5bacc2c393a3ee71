#pragma once

#include "speech/SpeechSynthesizerDelegate.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

// Text to speech, set up with text parameters the way the phone's speech client is. Texts given while one
// is being spoken wait their turn; stopSpeaking() drops them all.
class SpeechSynthesizer : public QObject {
    Q_OBJECT
public:
    static constexpr const char *kSpeed = "speed"; // "0".."100", default "50"
    static constexpr const char *kVolume = "volume"; // "0".."100", default "50"
    static constexpr const char *kVoiceName = "voice_name"; // "xiaoyan": Mandarin
    static constexpr const char *kSampleRate = "sample_rate"; // Hz, e.g. "16000"
    static constexpr const char *kAudioPath = "tts_audio_path"; // empty: nothing saved

    // The app's synthesizer: the one installed, else the desktop one (espeak-ng).
    static SpeechSynthesizer *sharedSynthesizer();
    // Tests install a double; nullptr goes back to the desktop one. Not owned.
    static void setSharedSynthesizer(SpeechSynthesizer *synthesizer);

    explicit SpeechSynthesizer(QObject *parent = nullptr);
    ~SpeechSynthesizer() override;

    void setParameter(const QString &key, const QString &value);
    QString parameter(const QString &key) const;

    // Not owned. A delegate that is also a QObject is dropped once it is destroyed.
    void setDelegate(SpeechSynthesizerDelegate *delegate);
    SpeechSynthesizerDelegate *delegate() const;

    virtual void startSpeaking(const QString &text) = 0;
    virtual void stopSpeaking() = 0;
    // True from startSpeaking() until the last queued text has been spoken or speech was stopped.
    virtual bool isSpeaking() const = 0;

Q_SIGNALS:
    void speakingStarted(const QString &text);
    void speakingCompleted(const QString &text, int error);
    void speakingCancelled();

protected:
    void reportStarted(const QString &text);
    void reportCompleted(const QString &text, int error);
    void reportCancelled();

private:
    QMap<QString, QString> m_parameters;
    SpeechSynthesizerDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
};
