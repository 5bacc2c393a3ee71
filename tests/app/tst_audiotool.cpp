#include "app/RxAudioTool.h"
#include "support/FakeAudioPlayerFactory.h"

#include <QtTest>

// The tool keeps its players for the life of the process, so the cases below build on each other in order.
class TestAudioTool : public QObject {
    Q_OBJECT
private:
    FakeAudioPlayerFactory m_fakes;
    const QString m_sound = QStringLiteral("shake_sound_male.mp3");

private Q_SLOTS:
    void missingNamesAnswerNo()
    {
        QVERIFY(!RxAudioTool::playMusic(QString()));
        QVERIFY(!RxAudioTool::playMusic("no_such_sound.mp3"));
        QVERIFY(!RxAudioTool::playMusic("shake_sound_male")); // the extension is part of the name
        QCOMPARE(m_fakes.log().created, 0);
        QVERIFY(RxAudioTool::musicPlayers().empty());
    }

    void twiceInARowPlaysOnce()
    {
        QVERIFY(RxAudioTool::playMusic(m_sound));
        QVERIFY(RxAudioTool::playMusic(m_sound));
        QCOMPARE(m_fakes.log().created, 1);
        QCOMPARE(m_fakes.log().plays, 1);
        QCOMPARE(RxAudioTool::musicPlayers().count(m_sound), size_t(1));
    }

    void finishedSoundPlaysAgainWithTheSamePlayer()
    {
        FakeAudioPlayer *player = m_fakes.player(":/sounds/" + m_sound);
        QVERIFY(player);
        player->finish();
        QVERIFY(RxAudioTool::playMusic(m_sound));
        QCOMPARE(player->playCount(), 2);
        QCOMPARE(m_fakes.log().created, 1);
    }

    void unpreparableSoundAnswersNoAndIsNotKept()
    {
        // Any bundle file will do; this one cannot be prepared.
        m_fakes.setUnpreparable(":/texts/Localizable.json");
        const int before = m_fakes.log().created;
        QVERIFY(!RxAudioTool::playMusic("Localizable.json"));
        QVERIFY(!RxAudioTool::playMusic("Localizable.json"));
        QCOMPARE(m_fakes.log().created, before + 2);
        QCOMPARE(RxAudioTool::musicPlayers().count("Localizable.json"), size_t(0));
        QVERIFY(!m_fakes.player(":/texts/Localizable.json"));
    }
};

QTEST_GUILESS_MAIN(TestAudioTool)
#include "tst_audiotool.moc"
