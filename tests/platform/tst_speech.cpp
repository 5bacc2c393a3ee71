/*
 * Checks the espeak synthesizer through its delegate callbacks and its synthesized signal. Prompts
 * queued with startSpeaking are synthesised and spoken one at a time, in order. stopSpeaking drops
 * the whole queue and sends a single cancel. The speed, volume, voice and sample-rate parameters
 * map onto voice settings and change the PCM produced. Log turns each callback into a tagged
 * string, so the order of events can be compared as a whole list. The last test checks the fake
 * synthesizer, which makes itself the shared one.
 */
#include "speech/EspeakSynthesizer.h"
#include "speech/SpeechEngine.h"
#include "speech/SpeechSynthesizerDelegate.h"
#include "support/FakeSpeechSynthesizer.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
class Log : public QObject, public SpeechSynthesizerDelegate {
public:
    QStringList events;
    void speechDidStart(SpeechSynthesizer *, const QString &text) override { events << "start:" + text; }
    void speechDidComplete(SpeechSynthesizer *, const QString &text, int error) override
    {
        // A nonzero error adds a trailing "!". The exact-list comparisons then fail, but
        // completed() still counts the entry.
        events << "done:" + text + (error ? "!" : "");
    }
    void speechDidCancel(SpeechSynthesizer *) override { events << "cancel"; }
    // Counts done entries, failed or not. Tests poll it with qWaitFor to learn when speech has
    // ended.
    int completed() const { return int(events.filter(QRegularExpression("^done:")).size()); }
};

struct Audio {
    QString text;
    // The PCM byte count halved, which counts two bytes per sample.
    qsizetype samples;
    int rate;
};

// Waits for espeak-ng; a sanitised build synthesises slowly.
constexpr int kSpeechTimeoutMs = 60000;
} // namespace

class TestSpeech : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void promptsAreSpokenInOrderOneAtATime()
    {
        EspeakSynthesizer synth;
        Log log;
        synth.setDelegate(&log);
        QList<Audio> audio;
        // Adds up SpeechEngine::pendingCount() at each synthesized signal. Any nonzero reading
        // fails the check below.
        int busyElsewhere = 0;
        connect(
            &synth, &EspeakSynthesizer::synthesized, &log, [&](const QString &text, const QByteArray &pcm, int rate) {
                log.events << "audio:" + text;
                audio << Audio { text, pcm.size() / 2, rate };
                // Nothing else is handed to the engine while a prompt is under way.
                busyElsewhere += SpeechEngine::instance()->pendingCount();
            });
        const QStringList prompts { "前方200米左转，进入阜通东大街", "前方300米右转，进入望京街", "已到达目的地" };
        for (const QString &p : prompts)
            synth.startSpeaking(p);
        // startSpeaking returns at once, so speaking is already under way before the event loop
        // has run.
        QVERIFY(synth.isSpeaking());
        QVERIFY(QTest::qWaitFor([&] { return log.completed() == 3; }, kSpeechTimeoutMs));

        QStringList expected;
        for (const QString &p : prompts)
            expected << "audio:" + p << "start:" + p << "done:" + p;
        // Each prompt is synthesised only after the one before has finished playing.
        QCOMPARE(log.events, expected);
        QCOMPARE(busyElsewhere, 0);
        QVERIFY(!synth.isSpeaking());
        // Each clip must be real speech. At a rate of 22050, for example, that means more than
        // 5512 samples.
        for (const Audio &a : audio) {
            QVERIFY(a.rate > 0);
            // At least a quarter of a second of speech.
            QVERIFY2(a.samples > a.rate / 4, qPrintable(a.text));
        }
        // A longer text takes longer to say.
        QVERIFY(audio[0].samples > audio[2].samples);
    }

    void stopClearsTheQueue()
    {
        EspeakSynthesizer synth;
        Log log;
        synth.setDelegate(&log);
        QStringList synthesised;
        connect(&synth, &EspeakSynthesizer::synthesized, &log,
            [&](const QString &text, const QByteArray &, int) { synthesised << text; });
        synth.startSpeaking("第一句");
        synth.startSpeaking("第二句");
        synth.startSpeaking("第三句");
        // The stop comes before the event loop has run, so none of the three prompts is
        // synthesised. The delegate gets one cancel and no start or done.
        synth.stopSpeaking();
        QVERIFY(!synth.isSpeaking());
        QCOMPARE(log.events, QStringList { "cancel" });

        // The synthesizer still works after a stop, and only the new prompt is spoken.
        synth.startSpeaking("第四句");
        QVERIFY(QTest::qWaitFor([&] { return log.completed() == 1; }, kSpeechTimeoutMs));
        QCOMPARE(log.events, (QStringList { "cancel", "start:第四句", "done:第四句" }));
        QCOMPARE(synthesised, QStringList { "第四句" });
        // Stopping when nothing is queued or speaking sends no second cancel.
        synth.stopSpeaking();
        QCOMPARE(log.events.count("cancel"), 1);
    }

    // The same string goes to both speed and volume. Speed maps 0..100 onto 80..450, so 50 gives
    // 80 + 185 = 265. Volume maps onto 0..200. Values above 100 clamp to the top, and a non-number
    // gives the same result as "50".
    void parameterMapping_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("volume");
        QTest::newRow("middle") << "50" << 265 << 100;
        QTest::newRow("lowest") << "0" << 80 << 0;
        QTest::newRow("highest") << "100" << 450 << 200;
        QTest::newRow("above range") << "180" << 450 << 200;
        QTest::newRow("not a number") << "fast" << 265 << 100;
    }

    void parameterMapping()
    {
        QFETCH(QString, value);
        QFETCH(int, rate);
        QFETCH(int, volume);
        EspeakSynthesizer synth;
        synth.setParameter("speed", value);
        synth.setParameter("volume", value);
        QCOMPARE(synth.voice().rate, rate);
        QCOMPARE(synth.voice().volume, volume);
    }

    void voiceNames()
    {
        EspeakSynthesizer synth;
        QCOMPARE(synth.voice().name, QString("cmn"));
        // A name the synthesizer does not take leaves the voice as it was. A name it does take,
        // such as "en", replaces it.
        synth.setParameter("voice_name", "xiaoyan");
        QCOMPARE(synth.voice().name, QString("cmn"));
        synth.setParameter("voice_name", "en");
        QCOMPARE(synth.voice().name, QString("en"));
    }

    void parametersShapeTheAudio()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("tts.pcm");
        EspeakSynthesizer synth;
        Log log;
        synth.setDelegate(&log);
        QList<Audio> audio;
        connect(
            &synth, &EspeakSynthesizer::synthesized, &log, [&](const QString &text, const QByteArray &pcm, int rate) {
                audio << Audio { text, pcm.size() / 2, rate };
            });
        const QString text = "前方五百米右转";
        // The slow prompt comes first, at the default sample rate.
        synth.setParameter("speed", "10");
        synth.startSpeaking(text);
        QVERIFY(QTest::qWaitFor([&] { return log.completed() == 1; }, kSpeechTimeoutMs));
        synth.setParameter("speed", "90");
        // The changes apply to the next prompt. It is faster, at 16000 Hz, and its PCM is also
        // written to path.
        synth.setParameter("sample_rate", "16000");
        synth.setParameter("tts_audio_path", path);
        synth.startSpeaking(text);
        QVERIFY(QTest::qWaitFor([&] { return log.completed() == 2; }, kSpeechTimeoutMs));

        QCOMPARE(audio.size(), 2);
        QCOMPARE(audio[1].rate, 16000);
        // Faster speech is shorter in seconds.
        QVERIFY(double(audio[1].samples) / audio[1].rate < 0.75 * double(audio[0].samples) / audio[0].rate);
        // The file holds only the second clip, two bytes per sample. The first clip was spoken
        // before the path was set.
        QCOMPARE(QFileInfo(path).size(), audio[1].samples * 2);
    }

    void doubleRecordsInOrder()
    {
        FakeSpeechSynthesizer fake;
        // Constructing the fake makes it the shared synthesizer.
        QCOMPARE(SpeechSynthesizer::sharedSynthesizer(), &fake);
        // With holding on, a prompt stays current until finishCurrent, so the queue can be
        // inspected in between.
        fake.setHolding(true);
        fake.startSpeaking("一");
        fake.startSpeaking("二");
        QCOMPARE(fake.current(), QString("一"));
        fake.finishCurrent();
        QCOMPARE(fake.spoken(), QStringList { "一" });
        // received keeps every prompt handed in, including the one the stop dropped. spoken keeps
        // only the prompts that finished.
        fake.stopSpeaking();
        QCOMPARE(fake.received(), (QStringList { "一", "二" }));
        QVERIFY(!fake.isSpeaking());
    }
};

QTEST_MAIN(TestSpeech)
#include "tst_speech.moc"
