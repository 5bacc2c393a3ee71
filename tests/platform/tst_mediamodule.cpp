// Linked without the media code, as the app is: the factories open the media module on first use.
#include "charging/LoggedIn.h"

#include "device/AudioPlayer.h"
#include "device/DesktopImagePicker.h"
#include "device/MediaBackend.h"
#include "device/QrScanner.h"
#include "device/SoundPlayer.h"
#include "speech/PcmOutput.h"
#include "speech/PcmPlayer.h"
#include "support/ManualClock.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>
#include <typeinfo>

namespace {
bool loaded(const char *library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

QByteArray typeName(const PcmOutput &output)
{
    return typeid(output).name();
}

QByteArray typeName(const AudioPlayer &player)
{
    return typeid(player).name();
}
} // namespace

class TestMediaModule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nothingOfQtMultimediaIsLoadedAtStart()
    {
        QVERIFY(!loaded("libQt6Multimedia"));
        QVERIFY(!loaded("ZXing"));
        // Made at launch by the speech synthesizer; its output waits for the first sound.
        PcmPlayer player;
        QVERIFY(!loaded("ampora_media"));
    }

    // Before the real module is opened: nothing later in this program may have loaded it.
    void missingModuleIsSaidOnceAndNothingWorksWithoutIt()
    {
        MediaBackend::setModulePath(QStringLiteral("/nonexistent/ampora_media"));
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(QStringLiteral("^media module not loaded, .*/nonexistent/.*ampora_media")));
        const std::unique_ptr<QrScanner> scanner(QrScanner::create(nullptr));
        QTest::failOnWarning(QRegularExpression(QStringLiteral("media module")));
        // The scan page's "no camera input" path.
        QString error;
        QVERIFY(!scanner->openDefaultInput(&error));
        QVERIFY(error.contains(QStringLiteral("media module")));
        scanner->start();
        QVERIFY(!scanner->isRunning());
        QVERIFY(!scanner->hasTorch());
        // No sound plays; the picker offers files but no camera; speech still moves on.
        QVERIFY(!SoundPlayer::create(QStringLiteral(":/sounds/shake_sound_male.mp3")));
        DesktopImagePicker picker;
        QVERIFY(!picker.isSourceTypeAvailable(ImagePicker::SourceType::Camera));
        QVERIFY(picker.isSourceTypeAvailable(ImagePicker::SourceType::PhotoLibrary));
        PcmPlayer player;
        bool done = false;
        player.play(QByteArray(3200, '\0'), 16000, [&done] { done = true; });
        QVERIFY(QTest::qWaitFor([&done] { return done; }));
        QVERIFY(!loaded("libQt6Multimedia"));
    }

    void factoriesOpenTheModuleAndHandBackTheDesktopClasses()
    {
        // Where CMake built it: this program does not live next to it.
        MediaBackend::setModulePath({});
        ManualClock clock;
        Scheduler::setInstance(&clock);
        qputenv("AMPORA_QR_IMAGE", ":/data/demo_qr.png");
        const std::unique_ptr<QrScanner> scanner(QrScanner::create(nullptr));
        QVERIFY(loaded("ampora_media"));
        QVERIFY(loaded("libQt6Multimedia"));
        QCOMPARE(scanner->metaObject()->className(), "DesktopQrScanner");
        QSignalSpy codes(scanner.get(), &QrScanner::didOutputMetadataObjects);
        QSignalSpy frames(scanner.get(), &QrScanner::frameChanged);
        QString error;
        QVERIFY2(scanner->openDefaultInput(&error), qPrintable(error));
        scanner->start();
        clock.advance(100);
        QVERIFY(codes.wait(5000));
        QCOMPARE(codes.first().first().toStringList().size(), 1);
        QCOMPARE(frames.first().first().value<QImage>().size(), QImage(":/data/demo_qr.png").size());
        scanner->stop();
        qunsetenv("AMPORA_QR_IMAGE");
        Scheduler::setInstance(nullptr);

        const auto sound = SoundPlayer::create(QStringLiteral(":/sounds/shake_sound_male.mp3"));
        QVERIFY(sound);
        QVERIFY(typeName(*sound).contains("MediaAudioPlayer"));
        QVERIFY(sound->prepareToPlay());

        const MediaBackend::Factories &media = MediaBackend::factories();
        QVERIFY(media.hasCamera && media.camera && media.pcmOutput);
        QVERIFY(typeName(*media.pcmOutput()).contains("AudioSinkOutput"));
        // The test machines have no camera; the picker asks the module.
        DesktopImagePicker picker;
        QCOMPARE(picker.isSourceTypeAvailable(ImagePicker::SourceType::Camera), media.hasCamera());
    }

    // The scan page as scripts/run shows it: the demo picture in place of a camera, read through the module.
    void scanPageReadsTheDemoPicture()
    {
        qputenv("AMPORA_QR_IMAGE", ":/data/demo_qr.png");
        AppHarness h;
        h.backend().setDefault("quickMarkVerifyCharge",
            BackendFake::ok(QJsonObject { { "markVerifyType", "1" }, { "amountNo", "30.00" } }));
        launchLoggedIn(h);
        Driver &d = h.driver();
        QVERIFY(d.tap("充电"));
        QVERIFY(d.tap("扫码充电"));
        d.advance(500);
        QCOMPARE(d.topScreenName(), QStringLiteral("ScanChargeViewController"));
        const auto scans = [&h] { return h.backend().requestsFor("quickMarkVerifyCharge"); };
        for (int i = 0; i < 50 && scans().isEmpty(); ++i) {
            d.advance(100);
            d.waitFor([&] { return !scans().isEmpty(); }, 100);
        }
        qunsetenv("AMPORA_QR_IMAGE");
        QCOMPARE(scans().size(), 1);
        QCOMPARE(scans().first().json.value("encryptData"), QJsonValue("AMPORA:PILE:1101000001:2"));
    }
};

QTEST_MAIN(TestMediaModule)
#include "tst_mediamodule.moc"
