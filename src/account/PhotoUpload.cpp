/*
 * Runs every photo job on one private single-thread pool, so saves, removals and encodings run in
 * the order they were asked for. Each result is handed back through a watcher owned by the calling
 * page.
 */
#include "account/PhotoUpload.h"

#include "foundation/PrivateFile.h"

#include <QBuffer>
#include <QFutureWatcher>
#include <QPainter>
#include <QPointer>
#include <QThreadPool>
#include <QUrl>
#include <QtConcurrent>

namespace {
QThreadPool *photoPool()
{
    static QThreadPool pool;
    // The comma expression caps the pool at one thread just once, on the first call, inside the
    // thread-safe static initialisation.
    static const bool oneAtATime = (pool.setMaxThreadCount(1), true);
    Q_UNUSED(oneAtATime);
    return &pool;
}

template <typename T> void deliver(QFuture<T> future, QObject *context, std::function<void(const T &)> done)
{
    // The watcher belongs to the page: when the page goes first, the result goes nowhere.
    auto *watcher = new QFutureWatcher<T>(context);
    // The watcher is a child of context, and context is the receiver, so the callback runs on the
    // page's thread. If the page is destroyed first, the watcher goes with it and done is never
    // called; an empty done is skipped.
    QObject::connect(watcher, &QFutureWatcher<T>::finished, context, [watcher, done = std::move(done)] {
        watcher->deleteLater();
        if (done)
            done(watcher->result());
    });
    watcher->setFuture(std::move(future));
}
} // namespace

const QString PhotoUpload::kSaveFailed = QStringLiteral("图片保存失败");

QImage PhotoUpload::scallImage(const QImage &image, const QSize &size)
{
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The target rect is the whole size, so the aspect ratio is not kept: a 300 by 200 picture
    // drawn into 75 by 75 is squeezed.
    painter.drawImage(QRect(QPoint(0, 0), size), image);
    painter.end();
    return out;
}

QString PhotoUpload::encode(const QImage &image, const QSize &size)
{
    // A null image gives an empty text rather than an encoded empty PNG.
    if (image.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    scallImage(image, size).save(&buffer, "PNG");
    // Base64 is pure ASCII, so the Latin-1 conversions lose nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(png.toBase64())));
}

void PhotoUpload::saveImage(const QImage &picked, const QString &path, const QSize &size, bool withEncoding,
    QObject *context, std::function<void(const Saved &)> done)
{
    auto job = [picked, path, size, withEncoding] {
        Saved saved;
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        // A photo of a person or an identity card: readable by its owner alone. A failed save keeps the old file
        // and reports nothing read back.
        if (!scallImage(picked, size).save(&buffer, "JPEG", 100) || !PrivateFile::write(path, jpeg))
            return saved;
        // Reading the file back makes the result, and its encoding, match what was stored.
        saved.image = QImage(path);
        if (withEncoding && !saved.image.isNull())
            saved.encoded = encode(saved.image, size);
        return saved;
    };
    deliver<Saved>(QtConcurrent::run(photoPool(), job), context, std::move(done));
}

void PhotoUpload::removeLater(const QString &path)
{
    // On the photo thread, after any save still under way.
    QThreadPool *pool = photoPool();
    pool->start([path] { PrivateFile::remove(path); });
}

void PhotoUpload::encodeLater(
    const QImage &image, const QSize &size, QObject *context, std::function<void(const QString &)> done)
{
    deliver<QString>(
        QtConcurrent::run(photoPool(), [image, size] { return encode(image, size); }), context, std::move(done));
}
