#pragma once

#include <QCache>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QThreadPool>
#include <QUrl>

class ImageView;
class QImage;
class QNetworkAccessManager;
class QNetworkReply;

// Remote images for image views: the placeholder shows at once, the image when it has arrived.
// Images are kept in memory and on disk (the cache folder, the owner's alone, one file per address), so an
// image seen once is not fetched again. One request serves every view waiting for the same address. Reading the
// disk and decoding happen off the main thread, at the size of the view that asked.
class ImageLoader : public QObject {
    Q_OBJECT
public:
    static ImageLoader *shared();

    // The newest image set on a view wins (a load, or an image or name set directly); a view that is gone
    // by the time the image arrives gets nothing.
    void load(const QUrl &url, ImageView *target, const QString &placeholderName = QString());
    // Forgets the load in flight for target, if any.
    void cancel(ImageView *target);
    // Whether an image for target is still on its way.
    bool isLoading(const ImageView *target) const;

    QString diskCacheDirectory() const;
    // Tests keep the disk cache in a folder of their own; an empty text goes back to the standard place.
    void setDiskCacheDirectoryForTesting(const QString &dir) { m_testDirectory = dir; }
    void clearMemoryCache();
    void clearDiskCache();
    // Forgets every image, in memory and on disk, and the loads in flight (their views keep what they show).
    void clearCache();

    // Memory for decoded images: four screens' worth at @2x.
    static constexpr int kMemoryCostKB = 4 * 750 * 1334 * 4 / 1024;

private:
    ImageLoader();
    ~ImageLoader() override;
    struct Waiter {
        QPointer<ImageView> target;
        quint64 ticket;
        // Device pixels the view shows the image at; empty: the image's own size.
        QSize pixels;
    };
    struct Request {
        QNetworkReply *reply = nullptr;
        bool fromDisk = false;
        bool haveBytes = false;
        QByteArray bytes;
        // The sizes being decoded now.
        QList<QSize> decoding;
        QList<Waiter> waiters;
    };
    QString diskPath(const QString &key) const;
    static QString memoryKey(const QString &key, QSize pixels);
    void fetch(const QString &key);
    void bytesArrived(const QString &key, const QByteArray &bytes, bool fromDisk);
    void decode(const QString &key, Request &request, QSize pixels);
    void decoded(const QString &key, QSize pixels, const QImage &image);
    void finished(const QString &key);
    static bool holds(const Waiter &waiter);

    QNetworkAccessManager *m_network;
    QCache<QString, QPixmap> m_memory;
    QHash<QString, Request> m_requests;
    QThreadPool m_workers;
    // Moves on at clearCache(): answers of earlier loads are dropped.
    quint64 m_generation = 0;
    QString m_testDirectory;
};
