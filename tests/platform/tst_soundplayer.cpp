/*
 * Checks the audio player used for sounds. The desktop player prepares only a file it can read
 * that has content. SoundPlayer::create can be pointed at fakes for as long as a
 * FakeAudioPlayerFactory lives, and it makes real players again after that.
 */
#include "device/MediaAudioPlayer.h"
#include "device/SoundPlayer.h"
#include "support/FakeAudioPlayerFactory.h"

#include <QTemporaryDir>
#include <QtTest>

class TestSoundPlayer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void desktopPlayerPreparesOnlyReadableFiles()
    {
        QVERIFY(MediaAudioPlayer(":/sounds/shake_sound_male.mp3").prepareToPlay());
        QVERIFY(!MediaAudioPlayer(":/sounds/missing.mp3").prepareToPlay());
        QTemporaryDir dir;
        QFile empty(dir.filePath("empty.mp3"));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        // The file exists but has no bytes, and it is still refused.
        QVERIFY(!MediaAudioPlayer(empty.fileName()).prepareToPlay());
        // A directory path exists too, but it is not a playable file.
        QVERIFY(!MediaAudioPlayer(dir.path()).prepareToPlay());
    }

    void factoryCanBeReplacedAndRestored()
    {
        {
            // While this factory is in scope, create hands out fakes and counts each one in its
            // log.
            FakeAudioPlayerFactory fakes;
            const auto player = SoundPlayer::create(":/sounds/shake_sound_male.mp3");
            QVERIFY(dynamic_cast<FakeAudioPlayer *>(player.get()));
            QCOMPARE(fakes.log().created, 1);
        }
        // The fake factory has gone out of scope, so the real player type is made again.
        QVERIFY(dynamic_cast<MediaAudioPlayer *>(SoundPlayer::create(":/sounds/shake_sound_male.mp3").get()));
    }
};

QTEST_GUILESS_MAIN(TestSoundPlayer)
#include "tst_soundplayer.moc"
