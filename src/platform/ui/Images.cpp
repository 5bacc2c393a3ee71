#include "ui/Images.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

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
    if (path.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer renderer(path);
        return named(name, renderer.defaultSize());
    }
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
            QSvgRenderer renderer(path);
            renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size * dpr)));
        } else {
            QPixmap src(path);
            p.drawPixmap(QRect(QPoint(0, 0), size * dpr), src);
        }
    }
    pm.setDevicePixelRatio(dpr);
    QPixmapCache::insert(key, pm);
    return pm;
}
