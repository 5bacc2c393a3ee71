#pragma once

#include <QCache>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QUrl>

class ImageView;
class QNetworkAccessManager;
class QNetworkReply;

// Remote images for image views: the placeholder shows at once, the image when it has arrived.
// Images are kept in memory and on disk (the cache folder, one file per address), so an image seen
// once is not fetched again. One request serves every view waiting for the same address.
class ImageLoader : public QObject {
    Q_OBJECT
public:
    static ImageLoader *shared();

    // The newest load for a view wins; a view that is gone by the time the image arrives gets nothing.
    void load(const QUrl &url, ImageView *target, const QString &placeholderName = QString());
    // Forgets the load in flight for target, if any.
    void cancel(ImageView *target);
    // Whether an image for target is still on its way.
    bool isLoading(const ImageView *target) const;

    QString diskCacheDirectory() const;
    void clearMemoryCache();
    void clearDiskCache();

private:
    ImageLoader();
    struct Waiter {
        QPointer<ImageView> target;
        quint64 ticket;
    };
    struct Request {
        QNetworkReply *reply = nullptr;
        QList<Waiter> waiters;
    };
    QString diskPath(const QString &key) const;
    QPixmap fromDisk(const QString &key);
    void finished(const QString &key);
    static quint64 nextTicket(ImageView *target);
    static bool holds(const Waiter &waiter);

    QNetworkAccessManager *m_network;
    QCache<QString, QPixmap> m_memory;
    QHash<QString, Request> m_requests;
};
