/*
 * Loads images by address for ImageView targets through one shared loader. load() adds a waiter to
 * the address's request; fetch() reads the disk copy on a worker, bytesArrived() turns to the
 * network when that comes back empty, decode() decodes once for each distinct pixel size on a
 * two-thread pool, and decoded() fills the memory cache and shows the image to waiters of that
 * size whose ticket is still current. Worker results return to the main thread by queued calls and
 * are dropped once the generation has moved on.
 */
#include "ui/ImageLoader.h"

#include "foundation/PrivateFile.h"
#include "ui/ImageView.h"
#include "ui/Images.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>

#include <utility>

namespace {
int costKB(const QPixmap &pm)
{
    // Cost in kilobytes, at least 1 so every pixmap counts against the cache: a 100×100 pixmap at
    // depth 32 costs 100*100*32/8/1024 = 39.
    return qMax(1, int(qint64(pm.width()) * pm.height() * pm.depth() / 8 / 1024));
}

// A transfer that moves no data for this long is aborted and then fails in finished().
constexpr int kTransferTimeoutMs = 60000;

// Decodes bytes, shrunk to cover pixels when the image is larger; the logical size stays the image's own.
QImage decodeImage(const QByteArray &bytes, QSize pixels)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize natural = reader.size();
    qreal dpr = 1;
    // Only shrinks, and only when both sides exceed the target; scaling by expanding keeps the
    // target covered. Example: a 2000×1000 image for 400×400 pixels reads at 800×400 with ratio
    // 0.4, so its logical size stays 2000×1000.
    if (natural.isValid() && !pixels.isEmpty() && natural.width() > pixels.width()
        && natural.height() > pixels.height()) {
        const QSize scaled = natural.scaled(pixels, Qt::KeepAspectRatioByExpanding);
        reader.setScaledSize(scaled);
        dpr = qreal(scaled.width()) / natural.width();
    }
    QImage image = reader.read();
    if (!image.isNull())
        image.setDevicePixelRatio(dpr);
    return image;
}
} // namespace

ImageLoader *ImageLoader::shared()
{
    static QPointer<ImageLoader> loader;
    // Made on first use; if the loader is ever deleted, the QPointer turns null and the next call
    // makes a new one.
    if (!loader)
        loader = new ImageLoader;
    return loader;
}

ImageLoader::ImageLoader()
    : m_network(new QNetworkAccessManager(this))
    , m_memory(kMemoryCostKB)
{
    m_workers.setMaxThreadCount(2);
}

ImageLoader::~ImageLoader()
{
    // Worker tasks end by queueing calls on this object, so they are let finish first.
    m_workers.waitForDone();
}

bool ImageLoader::holds(const Waiter &waiter)
{
    // A waiter counts only while its view lives and no later image or cancel has bumped that
    // view's ticket.
    return waiter.target && waiter.target->m_loadTicket == waiter.ticket;
}

void ImageLoader::cancel(ImageView *target)
{
    // Bumping the ticket makes every waiter of this view stale; the request itself goes on for
    // other views.
    if (target)
        ++target->m_loadTicket;
}

bool ImageLoader::isLoading(const ImageView *target) const
{
    for (const Request &request : m_requests) {
        for (const Waiter &waiter : request.waiters) {
            if (waiter.target == target && holds(waiter))
                return true;
        }
    }
    return false;
}

QString ImageLoader::diskCacheDirectory() const
{
    if (!m_testDirectory.isEmpty())
        return m_testDirectory;
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
}

QString ImageLoader::diskPath(const QString &key) const
{
    // The file name is the hex SHA-1 of the encoded address, so each address maps to one
    // 40-character name.
    const QByteArray sha1 = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex();
    return diskCacheDirectory() + QLatin1Char('/') + QString::fromLatin1(sha1);
}

QString ImageLoader::memoryKey(const QString &key, QSize pixels)
{
    // Example: key "k" at 200×100 gives "k#200x100"; an empty QSize gives "k#-1x-1", the entry for
    // the natural size.
    return QStringLiteral("%1#%2x%3").arg(key).arg(pixels.width()).arg(pixels.height());
}

void ImageLoader::clearMemoryCache()
{
    m_memory.clear();
}

void ImageLoader::clearDiskCache()
{
    // A decode still running would write its file after the removal.
    m_workers.waitForDone();
    QDir(diskCacheDirectory()).removeRecursively();
}

void ImageLoader::clearCache()
{
    // What loads in flight bring back belongs to the cache being emptied: they are dropped, and answers that are
    // already on their way are recognised by their generation.
    ++m_generation;
    // Emptying m_requests first means any callback still on its way finds no request.
    const QHash<QString, Request> requests = std::exchange(m_requests, {});
    for (const Request &request : requests) {
        if (!request.reply)
            continue;
        // Disconnected before the abort, so the finished signal it causes does not reach
        // finished().
        disconnect(request.reply, nullptr, this, nullptr);
        request.reply->abort();
        request.reply->deleteLater();
    }
    clearMemoryCache();
    clearDiskCache();
}

void ImageLoader::load(const QUrl &url, ImageView *target, const QString &placeholderName)
{
    if (!target)
        return;
    // The ticket is taken before any early return, so an invalid address or a memory hit also
    // supersedes an earlier load of this view.
    const quint64 ticket = ++target->m_loadTicket;
    const QString key = url.toString(QUrl::FullyEncoded);
    if (url.isEmpty() || !url.isValid()) {
        target->showNamed(placeholderName);
        return;
    }
    // Device pixels of the view: 100×50 at ratio 2 asks for 200×100; a view with no size asks for
    // the natural size.
    const QSize pixels = target->size().isEmpty() ? QSize() : target->size() * target->devicePixelRatioF();
    if (QPixmap *cached = m_memory.object(memoryKey(key, pixels))) {
        target->showImage(*cached);
        return;
    }
    target->showNamed(placeholderName);

    // One request per address. The first waiter starts the fetch; a later one gets its own decode
    // only when the bytes are already in hand and its size is not already being decoded, and
    // otherwise waits for those.
    const bool started = m_requests.contains(key);
    Request &request = m_requests[key];
    request.waiters.append({ target, ticket, pixels });
    if (!started)
        fetch(key);
    else if (request.haveBytes && !request.decoding.contains(pixels))
        decode(key, request, pixels);
}

void ImageLoader::fetch(const QString &key)
{
    // The disk first, off the main thread; the network when the disk has nothing.
    const QString path = diskPath(key);
    // The generation is captured so a read finishing after clearCache() is dropped.
    m_workers.start([this, key, path, generation = m_generation]() {
        QFile file(path);
        // A missing or unreadable file gives empty bytes, which bytesArrived() takes as a disk
        // miss.
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        QMetaObject::invokeMethod(
            this,
            [this, key, bytes, generation]() {
                if (generation == m_generation)
                    bytesArrived(key, bytes, true);
            },
            Qt::QueuedConnection);
    });
}

void ImageLoader::bytesArrived(const QString &key, const QByteArray &bytes, bool fromDisk)
{
    auto it = m_requests.find(key);
    if (it == m_requests.end())
        return;
    Request &request = *it;
    // Empty bytes from disk start the network request; empty bytes from the network end the
    // request, leaving its views on the placeholder.
    if (bytes.isEmpty()) {
        if (!fromDisk) {
            m_requests.erase(it);
            return;
        }
        // The key was made fully encoded, so it parses back strictly into the same address.
        QNetworkRequest get(QUrl(key, QUrl::StrictMode));
        get.setTransferTimeout(kTransferTimeoutMs);
        request.reply = m_network->get(get);
        // Captures the key, not the reply: finished() looks the request up again, since
        // clearCache() may have removed it.
        connect(request.reply, &QNetworkReply::finished, this, [this, key]() { finished(key); });
        return;
    }
    request.fromDisk = fromDisk;
    request.haveBytes = true;
    request.bytes = bytes;
    // Each distinct size among live waiters is decoded once; with no live waiter left, the request
    // and its bytes are dropped.
    QList<QSize> sizes;
    for (const Waiter &waiter : request.waiters) {
        if (holds(waiter) && !sizes.contains(waiter.pixels))
            sizes << waiter.pixels;
    }
    if (sizes.isEmpty()) {
        m_requests.erase(it);
        return;
    }
    for (const QSize &pixels : sizes)
        decode(key, request, pixels);
}

void ImageLoader::decode(const QString &key, Request &request, QSize pixels)
{
    request.decoding << pixels;
    // Bytes fresh from the network are kept on disk once they prove to be an image; a picture may be a person's
    // (a head image, an identity card), so the cache is the owner's alone.
    const QString savePath = request.fromDisk ? QString() : diskPath(key);
    const QString folder = diskCacheDirectory();
    const QByteArray bytes = request.bytes;
    m_workers.start([this, key, pixels, bytes, savePath, folder, generation = m_generation]() {
        const QImage image = decodeImage(bytes, pixels);
        // Written only after a successful decode, so bytes that are no image never reach the disk.
        if (!image.isNull() && !savePath.isEmpty() && PrivateFile::makeFolder(folder))
            PrivateFile::write(savePath, bytes);
        QMetaObject::invokeMethod(
            this,
            [this, key, pixels, image, generation]() {
                if (generation == m_generation)
                    decoded(key, pixels, image);
            },
            Qt::QueuedConnection);
    });
}

void ImageLoader::decoded(const QString &key, QSize pixels, const QImage &image)
{
    auto it = m_requests.find(key);
    if (it == m_requests.end())
        return;
    Request &request = *it;
    request.decoding.removeOne(pixels);
    if (image.isNull()) {
        // Damaged disk bytes are given up only after their last decode has failed; the request
        // then restarts from the network with its waiters kept.
        if (request.fromDisk && request.decoding.isEmpty()) {
            // A damaged cache file: ask the network instead.
            QFile::remove(diskPath(key));
            request.haveBytes = false;
            request.bytes.clear();
            bytesArrived(key, {}, true);
            return;
        }
        // Undecodable network bytes end the request once no other size is still decoding.
        if (request.decoding.isEmpty())
            m_requests.erase(it);
        return;
    }
    const QPixmap pm = QPixmap::fromImage(image);
    // The memory cache takes ownership of the new pixmap, keyed by address and size.
    m_memory.insert(memoryKey(key, pixels), new QPixmap(pm), costKB(pm));
    // Later loads of other sizes decode again from the bytes on disk.
    request.fromDisk = true;
    // Walks backwards so removeAt() does not skip an entry; stale waiters of this size are removed
    // without being shown.
    for (qsizetype i = request.waiters.size() - 1; i >= 0; --i) {
        const Waiter &waiter = request.waiters[i];
        if (waiter.pixels != pixels)
            continue;
        if (holds(waiter))
            waiter.target->showImage(pm);
        request.waiters.removeAt(i);
    }
    // Waiters of other sizes stay until their own decodes return.
    if (request.decoding.isEmpty())
        m_requests.erase(it);
}

void ImageLoader::finished(const QString &key)
{
    auto it = m_requests.find(key);
    if (it == m_requests.end())
        return;
    QNetworkReply *reply = it->reply;
    // Taken out of the request first; deleteLater() keeps the reply readable for the rest of this
    // call.
    it->reply = nullptr;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A network error or a status outside 200–299 ends the request, and its views keep the
    // placeholder.
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        m_requests.erase(it);
        return;
    }
    bytesArrived(key, reply->readAll(), false);
}
