#pragma once

#include <QCache>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPointF>
#include <QSet>
#include <QSizeF>
#include <QString>

#include <deque>

class QNetworkAccessManager;
class QPainter;

// XYZ raster tiles ({z}, {x}, {y} in the URL template), fetched over HTTP and kept in memory.
// Only the tiles the last paint wanted are fetched; a failed tile is retried after a while.
class MapTileLayer : public QObject {
    Q_OBJECT
public:
    explicit MapTileLayer(const QString &urlTemplate, QObject *parent = nullptr);

    QString urlTemplate() const { return m_template; }
    // Draws the cached tiles that cover the viewport and queues the missing ones.
    void paint(QPainter &painter, const QPointF &centreWorld, double zoom, const QSizeF &viewport);
    int cachedTileCount() const { return m_cache.count(); }

    static constexpr int kMaxInFlight = 6;
    static constexpr int kRetryMs = 30000;

Q_SIGNALS:
    void tileLoaded();

private:
    static quint64 key(int z, int x, int y);
    void pump();
    void fetch(quint64 key);

    QString m_template;
    QNetworkAccessManager *m_network = nullptr;
    QCache<quint64, QPixmap> m_cache { 384 };
    QHash<quint64, qint64> m_failedAt;
    QSet<quint64> m_inFlight;
    std::deque<quint64> m_wanted;
};
