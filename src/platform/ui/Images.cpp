#include "ui/Images.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <memory>

namespace {
// Drawn images stay cached: room for four screens (375 × 667 at @2x) filled with them.
constexpr int kCacheKB = 4 * 750 * 1334 * 4 / 1024;

void sizeCache()
{
    static const bool sized = [] {
        QPixmapCache::setCacheLimit(qMax(QPixmapCache::cacheLimit(), kCacheKB));
        return true;
    }();
    Q_UNUSED(sized);
}

// Each vector image is parsed once; every size drawn later comes from the same renderer.
QSvgRenderer *rendererFor(const QString &path)
{
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    auto it = renderers.find(path);
    if (it == renderers.end())
        it = renderers.insert(path, std::make_shared<QSvgRenderer>(path));
    return it->get();
}
} // namespace

QString Images::resourcePath(const QString &name)
{
    static QHash<QString, QString> cache;
    auto it = cache.constFind(name);
    if (it != cache.cend())
        return *it;
    QString base = QFileInfo(name).completeBaseName();
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix.isEmpty() || (suffix != QLatin1String("png") && suffix != QLatin1String("jpg") &&
                             suffix != QLatin1String("svg") && suffix != QLatin1String("gif")))
        base = QFileInfo(name).fileName();
    base.remove(QStringLiteral("@2x")).remove(QStringLiteral("@3x"));
    QString found;
    for (const char *ext : {".svg", ".png", ".jpg", ".gif"}) {
        const QString path = QStringLiteral(":/images/") + base + QLatin1String(ext);
        if (QFile::exists(path)) {
            found = path;
            break;
        }
    }
    cache.insert(name, found);
    return found;
}

bool Images::exists(const QString &name)
{
    return !name.isEmpty() && !resourcePath(name).isEmpty();
}

QPixmap Images::named(const QString &name)
{
    const QString path = resourcePath(name);
    if (path.isEmpty())
        return {};
    sizeCache();
    if (path.endsWith(QLatin1String(".svg")))
        return named(name, rendererFor(path)->defaultSize());
    QPixmap pm;
    const QString key = QStringLiteral("img:") + path;
    if (!QPixmapCache::find(key, &pm)) {
        pm.load(path);
        QPixmapCache::insert(key, pm);
    }
    return pm;
}

QPixmap Images::named(const QString &name, QSize size, qreal dpr)
{
    const QString path = resourcePath(name);
    if (path.isEmpty() || size.isEmpty())
        return {};
    sizeCache();
    const QString key = QStringLiteral("img:%1:%2x%3@%4").arg(path).arg(size.width()).arg(size.height()).arg(dpr);
    QPixmap pm;
    if (QPixmapCache::find(key, &pm))
        return pm;
    pm = QPixmap(size * dpr);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        if (path.endsWith(QLatin1String(".svg"))) {
            rendererFor(path)->render(&p, QRectF(QPointF(0, 0), QSizeF(size * dpr)));
        } else {
            QPixmap src(path);
            p.drawPixmap(QRect(QPoint(0, 0), size * dpr), src);
        }
    }
    pm.setDevicePixelRatio(dpr);
    QPixmapCache::insert(key, pm);
    return pm;
}

bool Images::isVector(const QString &name)
{
    return resourcePath(name).endsWith(QLatin1String(".svg"));
}

QSize Images::naturalSize(const QString &name)
{
    const QString path = resourcePath(name);
    if (path.isEmpty())
        return {};
    if (path.endsWith(QLatin1String(".svg")))
        return rendererFor(path)->defaultSize();
    const QPixmap pm = named(name);
    return (QSizeF(pm.size()) / pm.devicePixelRatio()).toSize();
}
