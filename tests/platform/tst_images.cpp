#include "ui/Images.h"

#include <QDir>
#include <QPixmapCache>
#include <QStandardPaths>
#include <QThreadPool>
#include <QtTest>

// Vector images drawn once are kept on disk; a later launch reads them back instead of drawing them again.
class TestImages : public QObject {
    Q_OBJECT

    QDir drawnDir() const
    {
        return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/drawn-images"));
    }
    QStringList drawnFiles() const { return drawnDir().entryList(QDir::Files); }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        drawnDir().removeRecursively();
    }

    void drawnImagesComeBackFromDisk()
    {
        const QString name = QStringLiteral("top_btn_ic_back.png");
        QVERIFY(Images::isVector(name));
        const QImage drawn = Images::named(name, QSize(22, 22), 2).toImage();
        QVERIFY(!drawn.isNull());
        QThreadPool::globalInstance()->waitForDone();
        QCOMPARE(drawnFiles().size(), 1);
        const QString path = drawnDir().filePath(drawnFiles().first());

        // A new launch: nothing in memory, the same pixels from the file.
        QPixmapCache::clear();
        const QPixmap again = Images::named(name, QSize(22, 22), 2);
        QCOMPARE(again.devicePixelRatio(), 2.0);
        QCOMPARE(again.toImage().convertToFormat(drawn.format()), drawn);

        // What is read is the file: change its pixels and they show.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        bytes.replace(12, bytes.size() - 12, QByteArray(bytes.size() - 12, char(0xff)));
        file.seek(0);
        file.write(bytes);
        file.close();
        QPixmapCache::clear();
        QCOMPARE(Images::named(name, QSize(22, 22), 2).toImage().pixel(0, 0), qRgba(255, 255, 255, 255));

        // A damaged file is drawn anew.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("AMP1", 4);
        file.close();
        QPixmapCache::clear();
        QCOMPARE(Images::named(name, QSize(22, 22), 2).toImage().convertToFormat(drawn.format()), drawn);
    }

    // Large drawings are not kept (reading them back costs more than drawing); every natural size is.
    void largeDrawingsAreNotKept()
    {
        QThreadPool::globalInstance()->waitForDone();
        drawnDir().removeRecursively();
        const QString name = QStringLiteral("背景.png");
        QVERIFY(Images::isVector(name));
        const QSize size = Images::naturalSize(name);
        QCOMPARE(size, QSize(375, 554));
        QCOMPARE(Images::named(name).size(), size);
        QThreadPool::globalInstance()->waitForDone();
        const QStringList files = drawnFiles();
        QCOMPARE(files.size(), 1);
        QVERIFY(files.first().contains(QLatin1String("natural")));
        QCOMPARE(QFileInfo(drawnDir().filePath(files.first())).size(), 12);
    }
};

QTEST_MAIN(TestImages)
#include "tst_images.moc"
