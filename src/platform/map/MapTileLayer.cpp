/*
 * Draws XYZ raster tiles under the map and fetches the ones it lacks. paint() works out which
 * tiles cover the viewport, blits those found in the pixmap cache and queues the rest in m_wanted.
 * pump() then starts fetches until kMaxInFlight are running. Each finished reply stores the tile
 * or records when it failed, then pumps again. tileLoaded lets the owner repaint, which calls
 * paint() once more with the new tile cached. Tiles are named by one packed 64-bit key holding
 * zoom, x and y.
 */
#include "map/MapTileLayer.h"

#include "foundation/Scheduler.h"
#include "map/WebMercator.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>

#include <cmath>

MapTileLayer::MapTileLayer(const QString &urlTemplate, QObject *parent)
    : QObject(parent)
    , m_template(urlTemplate)
{
}

quint64 MapTileLayer::key(int z, int x, int y)
{
    // z sits in bits 48 and up, x in bits 24 to 47 and y in bits 0 to 23: (3, 5, 2) packs to 3<<48
    // | 5<<24 | 2. fetch() unpacks the same fields. With z clamped to 19 in paint, x and y stay
    // below 2^19, well inside 24 bits.
    return (quint64(z) << 48) | (quint64(x) << 24) | quint64(y);
}

void MapTileLayer::paint(QPainter &painter, const QPointF &centreWorld, double zoom, const QSizeF &viewport)
{
    // Tiles come from the nearest whole zoom and are drawn scaled by 2^(zoom − z). At zoom 3.4, z
    // is 3 and each tile is drawn about 1.32 times its size; at 3.6, z is 4 and it is drawn about
    // 0.76 times.
    const int z = std::clamp(int(std::lround(zoom)), 0, 19);
    const int n = 1 << z;
    const double tilePx = WebMercator::kTileSize * std::exp2(zoom - z);
    // centreWorld is in 0..1 world units, so originX/originY is the viewport's top-left corner in
    // pixels of the z-level world at the drawn tile size.
    const double originX = centreWorld.x() * n * tilePx - viewport.width() / 2;
    const double originY = centreWorld.y() * n * tilePx - viewport.height() / 2;
    const int x0 = int(std::floor(originX / tilePx));
    const int x1 = int(std::floor((originX + viewport.width()) / tilePx));
    // Rows are clamped to the world, but columns are not: a column past either side wraps below.
    // At z 0, where n is 1, a wide viewport draws the one tile several times.
    const int y0 = std::max(0, int(std::floor(originY / tilePx)));
    const int y1 = std::min(n - 1, int(std::floor((originY + viewport.height()) / tilePx)));

    const bool scaled = std::abs(tilePx - WebMercator::kTileSize) > 0.01;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scaled);
    const qint64 now = Scheduler::instance()->now();
    // The queue is rebuilt on each paint, so only tiles the latest frame wanted get fetched;
    // requests already in flight still finish.
    m_wanted.clear();
    for (int ty = y0; ty <= y1; ++ty) {
        for (int tx = x0; tx <= x1; ++tx) {
            // Wraps the column into 0..n−1, even for negative tx: with n = 8, tx = −1 gives 7 and
            // tx = 9 gives 1.
            const int wx = ((tx % n) + n) % n;
            const quint64 k = key(z, wx, ty);
            const QRectF target(tx * tilePx - originX, ty * tilePx - originY, tilePx, tilePx);
            if (const QPixmap *pm = m_cache.object(k)) {
                painter.drawPixmap(target, *pm, QRectF(pm->rect()));
                continue;
            }
            // A tile that failed less than kRetryMs ago is skipped and the ground shows through,
            // so a failing tile is not requested on every frame.
            auto failed = m_failedAt.constFind(k);
            if (failed != m_failedAt.cend() && now - *failed < kRetryMs)
                continue;
            m_wanted.push_back(k);
        }
    }
    painter.restore();
    pump();
}

void MapTileLayer::pump()
{
    while (m_inFlight.size() < kMaxInFlight && !m_wanted.empty()) {
        const quint64 k = m_wanted.front();
        m_wanted.pop_front();
        // A key can be queued while its fetch is still running; it is dropped here rather than
        // requested twice.
        if (!m_inFlight.contains(k))
            fetch(k);
    }
}

void MapTileLayer::fetch(quint64 k)
{
    // The network manager is made on the first fetch and owned by the layer.
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    const int z = int(k >> 48);
    const int x = int((k >> 24) & 0xFFFFFF);
    const int y = int(k & 0xFFFFFF);
    QString url = m_template;
    url.replace(QLatin1String("{z}"), QString::number(z))
        .replace(QLatin1String("{x}"), QString::number(x))
        .replace(QLatin1String("{y}"), QString::number(y));
    QNetworkRequest request { QUrl(url) };
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Ampora/1.0"));
    request.setTransferTimeout(20000);
    m_inFlight.insert(k);
    QNetworkReply *reply = m_network->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply, k]() {
        reply->deleteLater();
        m_inFlight.remove(k);
        // Status 0 is let through because replies with no HTTP status attribute read as 0.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        QImage image;
        if (reply->error() == QNetworkReply::NoError && (status == 0 || (status >= 200 && status < 300)))
            image.loadFromData(reply->readAll());
        // A network error, a status outside 2xx or bytes that do not decode all leave the image
        // null and start the retry wait for this key.
        if (image.isNull()) {
            m_failedAt.insert(k, Scheduler::instance()->now());
        } else {
            m_failedAt.remove(k);
            m_cache.insert(k, new QPixmap(QPixmap::fromImage(std::move(image))));
            Q_EMIT tileLoaded();
        }
        // Every finished reply frees a slot, so the queue is pumped again.
        pump();
    });
}
