/*
 * Tests ImageLoader's shared instance against a local HTTP server made fresh for each test,
 * checking what an ImageView shows and how many requests each path received. Each test first
 * empties both caches, loads URLs into views with a named placeholder, and polls with QTRY_ until
 * the reply lands. Holding a path on the server keeps its reply back, so a test can act while a
 * load is in flight and then release it. The colour of the top-left pixel tells which image a view
 * holds, since every served image is a solid fill.
 */
#include "ui/ImageLoader.h"
#include "ui/ImageView.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {
// Named image every load is given as its placeholder; tests compare imageName() against it to see
// whether the placeholder is still up.
const QString kPlaceholder = QStringLiteral("top_btn_ic_back.png");

// Encodes a solid side by side square as PNG bytes in memory; every pixel has the one colour, so
// any pixel identifies the image. The default is 4, and big.png uses 400.
QByteArray png(QColor color, int side = 4)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Serves /red.png and /blue.png; anything else is a 404. A held path answers only when released.
class ImageServer : public QTcpServer {
public:
    ImageServer()
    {
        // Each accepted socket is read on readyRead; a request may arrive in pieces, so read()
        // buffers it per socket.
        connect(this, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket *socket = nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { read(socket); });
        });
        // Binds localhost on a port the system picks; url() reads it back through serverPort().
        listen(QHostAddress::LocalHost);
    }
    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path));
    }
    // Counts requests by path as logged in read(), including held ones that have not been answered
    // yet.
    int requests(const QString &path) const { return int(m_log.count(path)); }
    // Marks the path held with no socket yet; the first request for it parks its socket here
    // instead of being answered.
    void hold(const QString &path) { m_held.insert(path, nullptr); }
    // Answers the parked request if one arrived and its socket still exists (QPointer clears on
    // deletion), and drops the hold either way, so later requests for that path are answered at
    // once.
    void release(const QString &path)
    {
        QPointer<QTcpSocket> socket = m_held.take(path);
        if (socket)
            answer(socket, path);
    }

private:
    void read(QTcpSocket *socket)
    {
        // operator[] creates an empty buffer the first time a socket is seen.
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        // Headers end with a blank line; until it has arrived there is no whole request to parse.
        if (!buffer.contains("\r\n\r\n"))
            return;
        // A request line such as "GET /red.png HTTP/1.1" split on spaces gives the target as its
        // second piece; value() yields empty if there is none.
        const QString path = QString::fromLatin1(buffer.split(' ').value(1));
        buffer.clear();
        m_log << path;
        if (m_held.contains(path))
            m_held[path] = socket;
        else
            answer(socket, path);
    }
    void answer(QTcpSocket *socket, const QString &path)
    {
        QByteArray body;
        if (path == "/red.png")
            body = png(Qt::red);
        else if (path == "/blue.png")
            body = png(Qt::blue);
        else if (path == "/big.png")
            body = png(Qt::green, 400);
        // Unknown paths get an empty body and so a 404, as /missing.png does in the failure test.
        const QByteArray status = body.isEmpty() ? "404 Not Found" : "200 OK";
        // Content-Length, Connection: close and the disconnect that follows let the client tell
        // where the reply ends.
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: image/png\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }
    QStringList m_log;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QHash<QString, QPointer<QTcpSocket>> m_held;
};

// Gives an invalid QColor when the view has no image, which compares unequal to any real colour,
// so QTRY_COMPARE keeps waiting.
QColor colourOf(const ImageView &view)
{
    return view.image().isNull() ? QColor() : view.image().toImage().pixelColor(0, 0);
}
} // namespace

class TestImageLoader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QStandardPaths test mode moves standard locations to test-only directories, so caches kept
    // there stay apart from a user's own files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // shared() outlives each test, so cache state is wiped first to keep tests independent.
    void init()
    {
        ImageLoader::shared()->clearMemoryCache();
        ImageLoader::shared()->clearDiskCache();
    }

    void placeholderFirstThenImage()
    {
        ImageServer server;
        ImageView view;
        ImageLoader::shared()->load(server.url("/red.png"), &view, kPlaceholder);
        // The placeholder is set synchronously inside load(), before any reply.
        QCOMPARE(view.imageName(), kPlaceholder);
        QVERIFY(view.hasImage());
        QTRY_COMPARE(colourOf(view), QColor(Qt::red));
        // Arrival of the real image clears the name, which is how later tests tell a named image
        // from a fetched one.
        QCOMPARE(view.imageName(), QString());
        QCOMPARE(server.requests("/red.png"), 1);
    }

    void memoryCacheServesWithoutAsking()
    {
        ImageServer server;
        ImageView first;
        ImageLoader::shared()->load(server.url("/red.png"), &first, kPlaceholder);
        QTRY_COMPARE(colourOf(first), QColor(Qt::red));
        // The disk copy is removed so the second view can be served from memory alone.
        ImageLoader::shared()->clearDiskCache();

        ImageView second;
        ImageLoader::shared()->load(server.url("/red.png"), &second, kPlaceholder);
        // Plain QCOMPARE rather than QTRY: a memory hit is shown during load() itself.
        QCOMPARE(colourOf(second), QColor(Qt::red));
        QCOMPARE(server.requests("/red.png"), 1);
    }

    void diskCacheOutlivesMemory()
    {
        ImageServer server;
        const QUrl url = server.url("/blue.png");
        ImageView first;
        ImageLoader::shared()->load(url, &first, kPlaceholder);
        QTRY_COMPARE(colourOf(first), QColor(Qt::blue));
        // The disk cache names each file by the SHA-1 hex of the full URL string, port and path
        // included.
        const QString file = ImageLoader::shared()->diskCacheDirectory() + '/'
            + QCryptographicHash::hash(url.toString().toUtf8(), QCryptographicHash::Sha1).toHex();
        QVERIFY(QFile::exists(file));

        ImageLoader::shared()->clearMemoryCache();
        ImageView second;
        // With memory empty and the request count staying at 1, this load can only come from the
        // file just checked.
        ImageLoader::shared()->load(url, &second, kPlaceholder);
        QTRY_COMPARE(colourOf(second), QColor(Qt::blue));
        QCOMPARE(server.requests("/blue.png"), 1);
    }

    void newerLoadOnSameViewWins()
    {
        ImageServer server;
        // view and witness both wait on red, so the replacement load on view happens while red is
        // in flight.
        server.hold("/red.png");
        ImageView view;
        ImageView witness;
        ImageLoader::shared()->load(server.url("/red.png"), &view, kPlaceholder);
        // Same URL twice, yet the count below stays 1, so the two views share one request.
        ImageLoader::shared()->load(server.url("/red.png"), &witness, kPlaceholder);
        // Re-pointing view at blue must detach it from red; blue answers at once while red is
        // still held.
        ImageLoader::shared()->load(server.url("/blue.png"), &view, kPlaceholder);
        QTRY_COMPARE(colourOf(view), QColor(Qt::blue));

        // Waits until red's request has reached the server, otherwise release would find no socket
        // to answer.
        QTRY_COMPARE(server.requests("/red.png"), 1);
        server.release("/red.png");
        QTRY_COMPARE(colourOf(witness), QColor(Qt::red));
        // Red reaches witness but not view, which keeps the newer image.
        QCOMPARE(colourOf(view), QColor(Qt::blue));
        QCOMPARE(server.requests("/red.png"), 1);
    }

    void viewGoneBeforeReplyGetsNothing()
    {
        ImageServer server;
        server.hold("/red.png");
        auto *view = new ImageView;
        ImageView witness;
        ImageLoader::shared()->load(server.url("/red.png"), view, kPlaceholder);
        // The request must be parked before the view goes, so the reply arrives after deletion.
        QTRY_COMPARE(server.requests("/red.png"), 1);
        delete view;
        // Receiving red here shows the reply is still handled after a view waiting on that URL was
        // deleted.
        ImageLoader::shared()->load(server.url("/red.png"), &witness, kPlaceholder);
        server.release("/red.png");
        QTRY_COMPARE(colourOf(witness), QColor(Qt::red));
    }

    // A reused cell given another row's picture before its own arrives never shows the earlier one.
    void reusedViewNeverShowsAnEarlierImage_data()
    {
        QTest::addColumn<bool>("onDisk");
        QTest::addColumn<bool>("byName");
        QTest::newRow("network, then a named image") << false << true;
        QTest::newRow("network, then a pixmap") << false << false;
        QTest::newRow("disk, then a named image") << true << true;
        QTest::newRow("disk, then a pixmap") << true << false;
    }
    void reusedViewNeverShowsAnEarlierImage()
    {
        QFETCH(bool, onDisk);
        QFETCH(bool, byName);
        ImageServer server;
        const QUrl url = server.url("/red.png");
        // Disk rows: a first load writes red to disk and clearing memory leaves the cell's load to
        // read that file. Network rows: red is held so the cell's load stays on the wire.
        if (onDisk) {
            ImageView first;
            ImageLoader::shared()->load(url, &first, kPlaceholder);
            QTRY_COMPARE(colourOf(first), QColor(Qt::red));
            ImageLoader::shared()->clearMemoryCache();
        } else {
            server.hold("/red.png");
        }
        ImageView cell;
        ImageView witness;
        ImageLoader::shared()->load(url, &cell, kPlaceholder);
        ImageLoader::shared()->load(url, &witness, kPlaceholder);
        QPixmap other(4, 4);
        other.fill(Qt::yellow);
        // Setting an image by hand, by name or as a pixmap, must end the cell's pending load, as
        // isLoading checks straight after.
        if (byName)
            cell.setImageNamed(kPlaceholder);
        else
            cell.setImage(other);
        QVERIFY(!ImageLoader::shared()->isLoading(&cell));
        // Does nothing in the disk rows, where nothing was held.
        server.release("/red.png");
        // witness proves red did arrive, so the cell's state can now be judged.
        QTRY_COMPARE(colourOf(witness), QColor(Qt::red));
        // Named rows keep the placeholder name; pixmap rows have no name and keep the yellow
        // pixmap.
        QCOMPARE(cell.imageName(), byName ? kPlaceholder : QString());
        QVERIFY(colourOf(cell) != QColor(Qt::red));
    }

    void largeImageIsDecodedAtTheViewsSize()
    {
        ImageServer server;
        ImageView view;
        view.resize(40, 40);
        ImageLoader::shared()->load(server.url("/big.png"), &view, kPlaceholder);
        QTRY_COMPARE(colourOf(view), QColor(Qt::green));
        const QPixmap image = view.image();
        // The pixmap holds only the view's pixels, e.g. 80 by 80 at ratio 2, while its
        // device-independent size stays 400 by 400.
        QCOMPARE(image.size(), QSize(40, 40) * view.devicePixelRatioF());
        // Laid out as the image it is.
        QCOMPARE(image.deviceIndependentSize(), QSizeF(400, 400));
    }

    void diskCacheIsTheOwnersAlone()
    {
        // As an earlier version left it: open to everyone.
        const QDir folder(ImageLoader::shared()->diskCacheDirectory());
        QVERIFY(QDir().mkpath(folder.path()));
        // In Qt flags 0x7000 is owner read, write and execute, 0x0700 the current-user bits,
        // 0x0050 group read and execute, 0x0005 other read and execute, so the folder starts
        // readable by anyone.
        QVERIFY(QFile::setPermissions(folder.path(), QFile::Permissions(0x7755)));
        ImageServer server;
        ImageView view;
        ImageLoader::shared()->load(server.url("/red.png"), &view, kPlaceholder);
        QTRY_COMPARE(colourOf(view), QColor(Qt::red));
        // Mask keeps the owner, group and other bits and leaves out the user bits, which describe
        // the current user rather than the file's mode.
        const QFile::Permissions modeBits(0x7077);
        // The loader must tighten the existing folder to owner-only read, write and execute.
        QCOMPARE(QFile::permissions(folder.path()) & modeBits, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Hidden files count too, so a leftover temporary file would fail this; QTRY because the
        // write may finish after the image shows.
        QTRY_COMPARE(folder.entryList(QDir::Files | QDir::Hidden).size(), 1);
        // The cached file itself is owner read and write only.
        QCOMPARE(QFile::permissions(folder.filePath(folder.entryList(QDir::Files).first())) & modeBits,
            QFile::ReadOwner | QFile::WriteOwner);
    }

    // After clearCache nothing of what was loaded or on its way comes back, in memory or on disk.
    void clearCacheForgetsLoadsInFlight()
    {
        ImageServer server;
        ImageView seen;
        ImageLoader::shared()->load(server.url("/red.png"), &seen, kPlaceholder);
        QTRY_COMPARE(colourOf(seen), QColor(Qt::red));
        server.hold("/blue.png");
        ImageView waiting;
        ImageLoader::shared()->load(server.url("/blue.png"), &waiting, kPlaceholder);
        // Blue's request must be out before clearCache, so it counts as in flight.
        QTRY_COMPARE(server.requests("/blue.png"), 1);

        // clearCache empties both caches and drops pending loads: waiting stops loading and the
        // folder is left with nothing.
        ImageLoader::shared()->clearCache();
        QVERIFY(!ImageLoader::shared()->isLoading(&waiting));
        QVERIFY(QDir(ImageLoader::shared()->diskCacheDirectory()).isEmpty());
        // Released after clearCache, blue's reply arrives for a load that no longer exists.
        server.release("/blue.png");
        // Fetched again, and only that one is kept: the dropped load brought nothing back.
        ImageView again;
        ImageLoader::shared()->load(server.url("/red.png"), &again, kPlaceholder);
        // Memory was emptied too, so red cannot show synchronously and must be fetched again.
        QVERIFY(ImageLoader::shared()->isLoading(&again));
        QTRY_COMPARE(colourOf(again), QColor(Qt::red));
        // Exactly one file, red's; a second would mean the dropped blue load still wrote to disk.
        QTRY_COMPARE(QDir(ImageLoader::shared()->diskCacheDirectory()).entryList(QDir::Files).size(), 1);
        QCOMPARE(waiting.imageName(), kPlaceholder);
        QCOMPARE(server.requests("/red.png"), 2);
    }

    void failedReplyKeepsPlaceholderAndIsNotRemembered()
    {
        ImageServer server;
        ImageView view;
        ImageLoader::shared()->load(server.url("/missing.png"), &view, kPlaceholder);
        // A 404 still has to go through the network, so the load is pending at first.
        QVERIFY(ImageLoader::shared()->isLoading(&view));
        QTRY_VERIFY(!ImageLoader::shared()->isLoading(&view));
        QCOMPARE(view.imageName(), kPlaceholder);

        // A second request for the same URL shows the failure was not cached.
        ImageLoader::shared()->load(server.url("/missing.png"), &view, kPlaceholder);
        QTRY_COMPARE(server.requests("/missing.png"), 2);
    }
};

QTEST_MAIN(TestImageLoader)
#include "tst_imageloader.moc"
