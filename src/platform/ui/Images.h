#pragma once

#include <QPixmap>
#include <QString>

// Images by the names the code uses: "top_btn_ic_back.png" finds images/top_btn_ic_back.svg or .png
// in the resources (an "@2x" suffix is ignored).
namespace Images {
bool exists(const QString &name);
// The image at its natural size (SVG: its default size), or a null pixmap.
QPixmap named(const QString &name);
// The image drawn to fill size (logical pixels) at the given device pixel ratio.
QPixmap named(const QString &name, QSize size, qreal devicePixelRatio = 1.0);
// The image's natural size in logical pixels, without drawing it (empty for an unknown name).
QSize naturalSize(const QString &name);
bool isVector(const QString &name);
// The resource path that name resolves to, or an empty text.
QString resourcePath(const QString &name);
} // namespace Images
