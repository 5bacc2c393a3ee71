/*
 * Implements a push button whose title, colour, font, image and background image can each be set
 * per state. A lookup takes the state's own value, then Normal's, then a default. state() derives
 * the current state from enabled, down and selected. refresh copies the state's title into the
 * button's text and repaints. sizeHint and paintEvent measure the image and title for the current
 * state. paintEvent lays them out in order: background, focus tint, a 50% dim when pressed, image
 * and title, then an unclipped border.
 */
#include "ui/Button.h"

#include "ui/Font.h"
#include "ui/Images.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

Button::Button(QWidget *parent)
    : KeyButton(parent)
{
    // Tapping a button leaves the text being edited alone, as on the phone; only Tab puts the keyboard on it.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    // Pressing and releasing change state(), so the title for that state is swapped in.
    connect(this, &QAbstractButton::pressed, this, &Button::refresh);
    connect(this, &QAbstractButton::released, this, &Button::refresh);
}

Button::Button(const QString &title, QWidget *parent)
    : Button(parent)
{
    setTitle(title);
}

// For example, a title set only for Normal is also used when Highlighted, Selected or Disabled.
template <typename T> T Button::pick(const PerState<T> &values, State state, T fallback)
{
    if (const auto &own = values[size_t(state)])
        return *own;
    if (const auto &normal = values[size_t(State::Normal)])
        return *normal;
    return fallback;
}

// Precedence: disabled over held down, held down over selected, and selected over normal.
Button::State Button::state() const
{
    if (!isEnabled())
        return State::Disabled;
    if (isDown())
        return State::Highlighted;
    return m_selected ? State::Selected : State::Normal;
}

void Button::setTitle(const QString &title, State state)
{
    m_titles[size_t(state)] = title;
    refresh();
    // sizeHint depends on the title, so the layout must ask for it again.
    updateGeometry();
}

QString Button::title(State state) const
{
    return pick(m_titles, state, QString());
}

void Button::setTitleColor(const QColor &color, State state)
{
    m_titleColors[size_t(state)] = color;
    update();
}

QColor Button::titleColor(State state) const
{
    return pick(m_titleColors, state, QColor(Qt::white));
}

void Button::setTitleFont(const QFont &font, State state)
{
    m_titleFonts[size_t(state)] = font;
    updateGeometry();
    update();
}

QFont Button::titleFont(State state) const
{
    return pick(m_titleFonts, state, Font::system(15));
}

void Button::setImage(const QString &name, State state)
{
    m_images[size_t(state)] = name;
    updateGeometry();
    update();
}

QString Button::imageName(State state) const
{
    return pick(m_images, state, QString());
}

void Button::setBackgroundImage(const QString &name, State state)
{
    m_backgroundImages[size_t(state)] = name;
    update();
}

QString Button::backgroundImageName(State state) const
{
    return pick(m_backgroundImages, state, QString());
}

void Button::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void Button::setCornerRadius(int radius)
{
    m_radius = qMax(0, radius);
    update();
}

void Button::setBorder(int width, const QColor &color)
{
    m_borderWidth = qMax(0, width);
    m_borderColor = color;
    update();
}

void Button::setSelected(bool selected)
{
    // Nothing is done when the value does not change.
    if (m_selected == selected)
        return;
    m_selected = selected;
    refresh();
}

void Button::setContentEdgeInsets(const QMargins &insets)
{
    m_contentInsets = insets;
    updateGeometry();
    update();
}

void Button::setTitleEdgeInsets(const QMargins &insets)
{
    m_titleInsets = insets;
    update();
}

void Button::setImageEdgeInsets(const QMargins &insets)
{
    m_imageInsets = insets;
    update();
}

void Button::setContentHorizontalAlignment(Qt::Alignment alignment)
{
    // Only the horizontal bits are kept; paintEvent always centres vertically.
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void Button::refresh()
{
    const QString shown = currentTitle();
    // setText is called only when the text differs.
    if (text() != shown)
        setText(shown);
    update();
}

void Button::changeEvent(QEvent *event)
{
    KeyButton::changeEvent(event);
    // Enabling or disabling changes state(), and with it the title.
    if (event->type() == QEvent::EnabledChange)
        refresh();
}

QSize Button::imageSize(const QString &name) const
{
    if (name.isEmpty())
        return {};
    const QPixmap natural = Images::named(name);
    // Logical size is pixels divided by the pixmap's ratio; a 60x60 image at ratio 2 gives 30x30.
    return natural.isNull() ? QSize() : (QSizeF(natural.size()) / natural.devicePixelRatio()).toSize();
}

QSize Button::sizeHint() const
{
    const State s = state();
    const QSize image = imageSize(imageName(s));
    const QString shown = title(s);
    const QFontMetrics fm(titleFont(s));
    const int titleWidth = shown.isEmpty() ? 0 : fm.horizontalAdvance(shown);
    const int w = image.width() + titleWidth + m_contentInsets.left() + m_contentInsets.right();
    const int h
        = qMax(image.height(), shown.isEmpty() ? 0 : fm.height()) + m_contentInsets.top() + m_contentInsets.bottom();
    // The hint is never smaller than 30x30, even with no title or image.
    return { qMax(w, 30), qMax(h, 30) };
}

void Button::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const State s = state();
    const QRectF bounds = QRectF(rect());
    QPainterPath shape;
    shape.addRoundedRect(bounds, m_radius, m_radius);
    // Clipping is used only for rounded corners.
    if (m_radius > 0)
        p.setClipPath(shape);
    if (m_background.alpha() > 0)
        p.fillRect(rect(), m_background);
    if (hasFocus())
        p.fillRect(rect(), focusTint());

    // Held down with nothing of its own for that state: dimmed, the way the phone shows a touch.
    const bool dim = s == State::Highlighted && !m_images[size_t(s)] && !m_backgroundImages[size_t(s)]
        && !m_titleColors[size_t(s)];
    if (dim)
        p.setOpacity(0.5);

    const QString background = backgroundImageName(s);
    if (!background.isEmpty()) {
        const QPixmap pm = Images::named(background, size(), devicePixelRatioF());
        if (!pm.isNull())
            p.drawPixmap(0, 0, pm);
    }

    const QRect content = rect().marginsRemoved(m_contentInsets);
    const QString image = imageName(s);
    const QSize imgSize = imageSize(image);
    const QString shown = title(s);
    const QFont font = titleFont(s);
    // Measured unrounded: a title of 85.3 points in 86 is whole, where a rounded 85 would have cut it.
    const QFontMetricsF fm(font);
    const qreal textWidth = shown.isEmpty() ? 0 : fm.horizontalAdvance(shown);
    // The title gets what the image leaves of the content width; an image wider than the content
    // leaves no room, so the title is not drawn.
    const int room = content.width() - imgSize.width();
    const int titleWidth = qMin(int(std::ceil(textWidth)), room);
    const int total = imgSize.width() + titleWidth;
    // The image and title are centred as one block by default; left or right alignment pins the
    // block to that edge of the content.
    int x = content.left() + (content.width() - total) / 2;
    if (m_alignment & Qt::AlignLeft)
        x = content.left();
    else if (m_alignment & Qt::AlignRight)
        x = content.right() + 1 - total;

    if (!imgSize.isEmpty()) {
        QRect imageRect(QPoint(x, content.top() + (content.height() - imgSize.height()) / 2), imgSize);
        // Image insets shift the image by left minus right and top minus bottom instead of
        // shrinking it; title insets do the same.
        imageRect.translate(m_imageInsets.left() - m_imageInsets.right(), m_imageInsets.top() - m_imageInsets.bottom());
        p.drawPixmap(imageRect.topLeft(), Images::named(image, imgSize, devicePixelRatioF()));
    }
    if (titleWidth > 0) {
        QRect titleRect(x + imgSize.width(), content.top(), titleWidth, content.height());
        titleRect.translate(m_titleInsets.left() - m_titleInsets.right(), m_titleInsets.top() - m_titleInsets.bottom());
        p.setFont(font);
        p.setPen(titleColor(s));
        // The title is elided only when its unrounded width exceeds the room.
        p.drawText(titleRect, Qt::AlignVCenter | Qt::AlignLeft,
            textWidth <= titleWidth ? shown : fm.elidedText(shown, Qt::ElideRight, titleWidth));
    }

    // Opacity is reset so the border is never dimmed.
    p.setOpacity(1.0);
    if (m_borderWidth > 0) {
        p.setClipping(false);
        const qreal half = m_borderWidth / 2.0;
        p.setPen(QPen(m_borderColor, m_borderWidth));
        p.setBrush(Qt::NoBrush);
        // The stroke is inset by half its width so it lies inside the bounds. The radius shrinks
        // by the same amount so the border's curve follows the background's corners.
        p.drawRoundedRect(bounds.adjusted(half, half, -half, -half), qMax<qreal>(0, m_radius - half),
            qMax<qreal>(0, m_radius - half));
    }
}
