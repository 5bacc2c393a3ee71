#pragma once

#include "speech/SpeechSynthesizer.h"

#include <QStringList>

// A synthesizer that records the texts it was given, in order, and speaks them one at a time. By default
// each text is spoken at once; with holding on, a text stays under way until finishCurrent().
// Installs itself as the shared synthesizer while it lives.
class FakeSpeechSynthesizer : public SpeechSynthesizer {
    Q_OBJECT
public:
    explicit FakeSpeechSynthesizer(QObject *parent = nullptr);
    ~FakeSpeechSynthesizer() override;

    void startSpeaking(const QString &text) override;
    void stopSpeaking() override;
    bool isSpeaking() const override { return !m_current.isNull() || !m_queue.isEmpty(); }

    void setHolding(bool holding) { m_holding = holding; }
    // Completes the text under way and starts the next one.
    void finishCurrent();

    // Every text given to startSpeaking, in order.
    QStringList received() const { return m_received; }
    // The texts that were spoken to the end.
    QStringList spoken() const { return m_spoken; }
    QString current() const { return m_current; }
    int stopCount() const { return m_stops; }
    void clear();

private:
    void next();

    QStringList m_received;
    QStringList m_spoken;
    QStringList m_queue;
    QString m_current;
    bool m_holding = false;
    int m_stops = 0;
};
