/*
 * Resolves image names to resources under :/images/ and produces pixmaps from them, with raster
 * and SVG results cached in QPixmapCache by path, size and device pixel ratio. Each SVG is parsed
 * once per path; drawings of up to 256×256 device pixels, and natural sizes, are written on a
 * background thread to a disk cache of raw pixels so later launches read them back. Resolved
 * names, renderers, SVG digests and natural sizes live in static hashes that nothing here empties.
 */
#include "ui/Images.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QThreadPool>

#include <cstring>
#include <memory>

namespace {
// Drawn images stay cached: room for four screens (375 × 667 at @2x) filled with them.
constexpr int kCacheKB = 4 * 750 * 1334 * 4 / 1024;

void sizeCache()
{
    static const bool sized = [] {
        // Raises, never lowers, the shared cache limit, and only once thanks to the static
        // initialiser.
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

// Vector images once drawn are kept on disk, so a later launch reads them instead of parsing and drawing the
// SVG on the main thread. The file name carries a digest of the SVG text, so a changed image is drawn anew.
QString drawnFile(const QString &path, QSize size, qreal dpr)
{
    static const QString dir
        = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/drawn-images/");
    static QHash<QString, QString> digests;
    auto it = digests.constFind(path);
    if (it == digests.cend()) {
        QFile file(path);
        // An empty or unreadable SVG gets an empty digest, which turns the disk cache off for that
        // path.
        const QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        it = digests.insert(path,
            text.isEmpty() ? QString()
                           : QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex()));
    }
    if (it->isEmpty())
        return {};
    const QString shape = size.isValid() ? QStringLiteral("%1x%2").arg(size.width()).arg(size.height())
                                         : QStringLiteral("natural");
    return dir + *it + QLatin1Char('-') + shape + QLatin1Char('@') + QString::number(dpr) + QStringLiteral(".argb");
}

// Raw premultiplied pixels behind a small header: reading them needs no image decoder (whose plugin look-up alone
// costs more at launch than the drawing it saves). A header alone records a natural size.
struct DrawnHeader {
    char magic[4];
    qint32 width;
    qint32 height;
};
constexpr char kDrawnMagic[4] = {'A', 'M', 'P', '1'};
// Larger drawings (plain backgrounds, so far) are quicker drawn again than read back.
constexpr qint64 kMaxDrawnPixels = 256 * 256;

bool readHeader(QFile &in, DrawnHeader *header)
{
    // A short read, wrong magic or non-positive size counts as a miss, so truncated or foreign
    // files are not trusted as drawings.
    return in.read(reinterpret_cast<char *>(header), sizeof *header) == qint64(sizeof *header)
        && memcmp(header->magic, kDrawnMagic, 4) == 0 && header->width > 0 && header->height > 0;
}

QSize loadDrawnSize(const QString &file)
{
    QFile in(file);
    DrawnHeader header;
    if (file.isEmpty() || !in.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !readHeader(in, &header))
        return {};
    return QSize(header.width, header.height);
}

bool loadDrawn(const QString &file, QSize pixels, QPixmap *pm)
{
    QFile in(file);
    DrawnHeader header;
    if (file.isEmpty() || !in.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !readHeader(in, &header)
        || QSize(header.width, header.height) != pixels)
        return false;
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // Rows of this format are exactly width × 4 bytes, with no padding.
    if (in.read(reinterpret_cast<char *>(image.bits()), image.sizeInBytes()) != image.sizeInBytes())
        return false;
    *pm = QPixmap::fromImage(std::move(image));
    return true;
}

void storeDrawn(const QString &file, QSize size, const QImage &pixels)
{
    // Drawings over kMaxDrawnPixels are skipped, but a header-only record (null pixels) is kept at
    // any size. Example: 24×24 at ratio 2 is 48×48 = 2304 pixels, stored.
    if (file.isEmpty() || size.isEmpty()
        || (!pixels.isNull() && qint64(size.width()) * size.height() > kMaxDrawnPixels))
        return;
    QThreadPool::globalInstance()->start([file, size, pixels]() {
        QDir().mkpath(QFileInfo(file).absolutePath());
        // QSaveFile shows the file only at commit(), so a reader does not see a partly written
        // one.
        QSaveFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return;
        DrawnHeader header;
        memcpy(header.magic, kDrawnMagic, 4);
        header.width = size.width();
        header.height = size.height();
        // The header goes out in the machine's own layout and byte order, which readHeader() reads
        // back as is.
        out.write(reinterpret_cast<const char *>(&header), sizeof header);
        if (!pixels.isNull())
            out.write(reinterpret_cast<const char *>(pixels.constBits()), pixels.sizeInBytes());
        out.commit();
    });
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
    // Misses are cached too, as an empty path.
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
    if (path.endsWith(QLatin1String(".svg")))
        return named(name, naturalSize(name));
    sizeCache();
    QPixmap pm;
    const QString key = QStringLiteral("img:") + path;
    // Each raster file is loaded once per path; a file that fails to load is cached as a null
    // pixmap.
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
    const bool vector = path.endsWith(QLatin1String(".svg"));
    const QString file = vector ? drawnFile(path, size, dpr) : QString();
    // Only SVGs are read back from disk, and only at exactly size × ratio.
    if (vector && loadDrawn(file, size * dpr, &pm)) {
        pm.setDevicePixelRatio(dpr);
        QPixmapCache::insert(key, pm);
        return pm;
    }
    // Drawn at device pixels: 24×24 at ratio 2 is a 48×48 image; rasters are stretched to fill it
    // without keeping their aspect.
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        if (vector) {
            rendererFor(path)->render(&p, QRectF(QPointF(0, 0), QSizeF(size * dpr)));
        } else {
            QPixmap src(path);
            p.drawPixmap(QRect(QPoint(0, 0), size * dpr), src);
        }
    }
    if (vector)
        storeDrawn(file, image.size(), image);
    pm = QPixmap::fromImage(std::move(image));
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
    if (path.endsWith(QLatin1String(".svg"))) {
        static QHash<QString, QSize> sizes;
        auto it = sizes.constFind(path);
        if (it != sizes.cend())
            return *it;
        const QString file = drawnFile(path, {}, 1.0);
        // Natural size comes from the disk record, else from the renderer's default size, which is
        // then recorded as a header-only file.
        QSize size = loadDrawnSize(file);
        if (size.isEmpty()) {
            size = rendererFor(path)->defaultSize();
            storeDrawn(file, size, {});
        }
        sizes.insert(path, size);
        return size;
    }
    const QPixmap pm = named(name);
    // Raster natural size in logical units: the pixmap's pixels divided by its ratio.
    return (QSizeF(pm.size()) / pm.devicePixelRatio()).toSize();
}
