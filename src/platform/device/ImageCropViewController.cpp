/*
 * Shows the image fitted to the area above the bottom bar, under a square whose side is the
 * shorter side of the shown image, and lets a left-button drag move that square. The square is
 * kept as an offset from the image rect's top left. resizeEvent centres it once, and clampCrop
 * keeps it inside after every move or resize. croppedImage maps the offset back to image pixels.
 * The two buttons emit finished with the crop or with a null image.
 */
#include "device/ImageCropViewController.h"

#include "ui/Button.h"
#include "ui/Font.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

ImageCropViewController::ImageCropViewController(const QImage &image, QWidget *parent)
    : ViewController(parent)
    , m_image(image)
{
    setBackgroundColor(Qt::black);
}

void ImageCropViewController::viewDidLoad()
{
    auto makeButton = [this](const QString &title) {
        auto *button = new Button(title, this);
        button->setTitleFont(Font::system(17));
        button->setTitleColor(Qt::white);
        return button;
    };
    m_cancel = makeButton(QStringLiteral("取消"));
    m_choose = makeButton(QStringLiteral("选取"));
    connect(m_cancel, &Button::clicked, this, [this] { emit finished(QImage()); });
    connect(m_choose, &Button::clicked, this, [this] { emit finished(croppedImage()); });
    layoutBar();
}

void ImageCropViewController::layoutBar()
{
    // The buttons exist only after viewDidLoad, which lays them out itself, so a resize before
    // that has nothing to place.
    if (!m_cancel)
        return;
    const int y = height() - kBarHeight;
    m_cancel->setGeometry(10, y + 10, 80, 44);
    m_choose->setGeometry(width() - 90, y + 10, 80, 44);
}

QRectF ImageCropViewController::imageRect() const
{
    // A null image gives an empty rect, so clampCrop pins the offset to 0 and croppedImage returns
    // a null image.
    if (m_image.isNull())
        return {};
    const QRectF area(0, 0, width(), height() - kBarHeight);
    // Example: a 1000x500 image in a 375x603 area scales to 375x187.5 and is centred vertically,
    // so its top is at 207.75.
    QSizeF size = QSizeF(m_image.size()).scaled(area.size(), Qt::KeepAspectRatio);
    return QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

QRectF ImageCropViewController::cropRect() const
{
    const QRectF image = imageRect();
    const qreal side = qMin(image.width(), image.height());
    return QRectF(image.topLeft() + m_cropOffset, QSizeF(side, side));
}

void ImageCropViewController::moveCrop(const QPointF &delta)
{
    m_cropOffset += delta;
    clampCrop();
    update();
}

void ImageCropViewController::clampCrop()
{
    const QRectF image = imageRect();
    const qreal side = qMin(image.width(), image.height());
    // The offset ranges from 0 to the image's extra length. Shown at 375x187.5 the side is 187.5,
    // so x stays in [0, 187.5] and y stays at 0.
    m_cropOffset.setX(qBound(0.0, m_cropOffset.x(), image.width() - side));
    m_cropOffset.setY(qBound(0.0, m_cropOffset.y(), image.height() - side));
}

QImage ImageCropViewController::croppedImage() const
{
    const QRectF shown = imageRect();
    if (shown.isEmpty())
        return {};
    // This is image pixels per view pixel, and width alone is enough because the aspect ratio is
    // kept. For example, 1000/375 ≈ 2.667 maps an offset x of 187.5 to 500, giving the source rect
    // (500, 0, 500, 500).
    const qreal scale = m_image.width() / shown.width();
    const int side = qMin(m_image.width(), m_image.height());
    QRect source(qRound(m_cropOffset.x() * scale), qRound(m_cropOffset.y() * scale), side, side);
    // Rounding the scaled offset can push the square a pixel past the edge; bounding again keeps
    // the copy inside the image.
    source.moveLeft(qBound(0, source.left(), m_image.width() - side));
    source.moveTop(qBound(0, source.top(), m_image.height() - side));
    return m_image.copy(source);
}

void ImageCropViewController::paintEvent(QPaintEvent *event)
{
    ViewController::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF image = imageRect();
    p.drawImage(image, m_image);
    // Dim all but the square.
    const QRectF crop = cropRect();
    QPainterPath outside;
    outside.addRect(QRectF(0, 0, width(), height() - kBarHeight));
    QPainterPath square;
    square.addRect(crop);
    p.fillPath(outside.subtracted(square), QColor(0, 0, 0, 140));
    p.setPen(QPen(Qt::white, 1));
    // The half-pixel inset keeps the 1-pixel pen on the square's own pixels.
    p.drawRect(crop.adjusted(0.5, 0.5, -0.5, -0.5));
}

void ImageCropViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    const QRectF image = imageRect();
    // The square is centred only the first time a real size is known; later resizes keep the
    // person's placement, clamped.
    if (!m_placed && !image.isEmpty()) {
        const qreal side = qMin(image.width(), image.height());
        m_cropOffset = QPointF((image.width() - side) / 2, (image.height() - side) / 2);
        m_placed = true;
    }
    clampCrop();
    layoutBar();
}

void ImageCropViewController::mousePressEvent(QMouseEvent *event)
{
    // A press with any other button ends dragging, so the moves that follow do nothing.
    m_dragging = event->button() == Qt::LeftButton;
    m_lastPos = event->position();
}

void ImageCropViewController::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    moveCrop(event->position() - m_lastPos);
    m_lastPos = event->position();
}

void ImageCropViewController::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging = false;
}
