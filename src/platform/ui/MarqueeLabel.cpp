#include "ui/MarqueeLabel.h"

#include "ui/Animations.h"
#include "ui/Font.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

MarqueeLabel::MarqueeLabel(QWidget *parent)
    : View(parent)
{
    setFont(Font::system(17));
}

MarqueeLabel::~MarqueeLabel()
{
    stop();
}

void MarqueeLabel::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    updateGeometry();
    restart();
}

void MarqueeLabel::setTextColor(const QColor &color)
{
    m_color = color;
    update();
}

void MarqueeLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void MarqueeLabel::setScrollSpeed(qreal pointsPerSecond)
{
    m_speed = qMax<qreal>(1, pointsPerSecond);
    restart();
}

void MarqueeLabel::setLapPause(int ms)
{
    m_pause = qMax(0, ms);
    restart();
}

void MarqueeLabel::setGap(int points)
{
    m_gap = qMax(0, points);
    restart();
}

qreal MarqueeLabel::textWidth() const
{
    return QFontMetricsF(font()).horizontalAdvance(m_text);
}

bool MarqueeLabel::isScrolling() const
{
    return textWidth() > width();
}

QSize MarqueeLabel::sizeHint() const
{
    const QFontMetricsF fm(font());
    return QSizeF(fm.horizontalAdvance(m_text), fm.height()).toSize();
}

void MarqueeLabel::stop()
{
    if (m_timer && m_scheduler)
        m_scheduler->cancel(m_timer);
    m_timer = 0;
}

void MarqueeLabel::restart()
{
    stop();
    m_offset = 0;
    m_scheduler = Scheduler::instance();
    m_lapStart = qreal(m_scheduler->now());
    // Frames only while there is something to move and someone to see it.
    if (isVisible() && isScrolling())
        m_timer = m_scheduler->every(Animations::kFrameMs, this, [this]() { tick(); });
    update();
}

void MarqueeLabel::tick()
{
    const qreal lap = textWidth() + m_gap;
    const qreal lapMs = lap * 1000.0 / m_speed;
    const qreal now = qreal(m_scheduler->now());
    while (now - m_lapStart >= m_pause + lapMs)
        m_lapStart += m_pause + lapMs;
    const qreal moving = now - m_lapStart - m_pause;
    const qreal offset = moving > 0 ? moving * m_speed / 1000.0 : 0;
    if (!qFuzzyCompare(offset + 1, m_offset + 1)) {
        m_offset = offset;
        update();
    }
}

void MarqueeLabel::paintEvent(QPaintEvent *event)
{
    View::paintEvent(event);
    if (m_text.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    p.setPen(m_color);
    const qreal w = textWidth();
    const QRectF line(0, 0, w, height());
    if (!isScrolling()) {
        qreal x = 0;
        if (m_alignment & Qt::AlignHCenter)
            x = (width() - w) / 2;
        else if (m_alignment & Qt::AlignRight)
            x = width() - w;
        p.drawText(line.translated(x, 0), Qt::AlignLeft | Qt::AlignVCenter, m_text);
        return;
    }
    p.setClipRect(rect());
    p.drawText(line.translated(-m_offset, 0), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    p.drawText(line.translated(-m_offset + w + m_gap, 0), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

void MarqueeLabel::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    restart();
}

void MarqueeLabel::showEvent(QShowEvent *event)
{
    View::showEvent(event);
    restart();
}

void MarqueeLabel::hideEvent(QHideEvent *event)
{
    View::hideEvent(event);
    stop();
}

void MarqueeLabel::changeEvent(QEvent *event)
{
    View::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        restart();
}
