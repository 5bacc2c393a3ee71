#include "ui/ImageLoader.h"

#include "ui/ImageView.h"
#include "ui/Images.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
int costKB(const QPixmap &pm)
{
    return qMax(1, int(qint64(pm.width()) * pm.height() * pm.depth() / 8 / 1024));
}

const char *const kTicketProperty = "ampora.imageTicket";
constexpr int kMemoryCostKB = 32 * 1024;
constexpr int kTransferTimeoutMs = 60000;
} // namespace

ImageLoader *ImageLoader::shared()
{
    static QPointer<ImageLoader> loader;
    if (!loader)
        loader = new ImageLoader;
    return loader;
}

ImageLoader::ImageLoader()
    : m_network(new QNetworkAccessManager(this))
    , m_memory(kMemoryCostKB)
{
}

quint64 ImageLoader::nextTicket(ImageView *target)
{
    const quint64 ticket = target->property(kTicketProperty).toULongLong() + 1;
    target->setProperty(kTicketProperty, ticket);
    return ticket;
}

bool ImageLoader::holds(const Waiter &waiter)
{
    return waiter.target && waiter.target->property(kTicketProperty).toULongLong() == waiter.ticket;
}

void ImageLoader::cancel(ImageView *target)
{
    if (target)
        nextTicket(target);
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
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
}

QString ImageLoader::diskPath(const QString &key) const
{
    const QByteArray sha1 = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex();
    return diskCacheDirectory() + QLatin1Char('/') + QString::fromLatin1(sha1);
}

void ImageLoader::clearMemoryCache()
{
    m_memory.clear();
}

void ImageLoader::clearDiskCache()
{
    QDir(diskCacheDirectory()).removeRecursively();
}

QPixmap ImageLoader::fromDisk(const QString &key)
{
    QFile file(diskPath(key));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QPixmap pm;
    if (!pm.loadFromData(file.readAll()))
        return {};
    return pm;
}

void ImageLoader::load(const QUrl &url, ImageView *target, const QString &placeholderName)
{
    if (!target)
        return;
    const quint64 ticket = nextTicket(target);
    const QString key = url.toString(QUrl::FullyEncoded);
    if (url.isEmpty() || !url.isValid()) {
        target->setImageNamed(placeholderName);
        return;
    }
    if (QPixmap *cached = m_memory.object(key)) {
        target->setImage(*cached);
        return;
    }
    const QPixmap stored = fromDisk(key);
    if (!stored.isNull()) {
        m_memory.insert(key, new QPixmap(stored), costKB(stored));
        target->setImage(stored);
        return;
    }
    target->setImageNamed(placeholderName);

    Request &request = m_requests[key];
    request.waiters.append({ target, ticket });
    if (request.reply)
        return;
    QNetworkRequest get(url);
    get.setTransferTimeout(kTransferTimeoutMs);
    request.reply = m_network->get(get);
    connect(request.reply, &QNetworkReply::finished, this, [this, key]() { finished(key); });
}

void ImageLoader::finished(const QString &key)
{
    const Request request = m_requests.take(key);
    QNetworkReply *reply = request.reply;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299)
        return;
    const QByteArray data = reply->readAll();
    QPixmap pm;
    if (!pm.loadFromData(data))
        return;
    m_memory.insert(key, new QPixmap(pm), costKB(pm));
    if (QDir().mkpath(diskCacheDirectory())) {
        QSaveFile file(diskPath(key));
        if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size())
            file.commit();
    }
    for (const Waiter &waiter : request.waiters) {
        if (holds(waiter))
            waiter.target->setImage(pm);
    }
}
