/*
 * Draws a checkable button as a rounded track with a round knob, and turns user clicks into
 * valueChanged while setOn() only changes the checked state.
 */
#include "ui/Switch.h"

#include <QPainter>
#include <QPainterPath>

Switch::Switch(QWidget *parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    resize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    // Qt emits clicked for user clicks but not for setChecked(), which is why setOn() stays
    // silent.
    connect(this, &QAbstractButton::clicked, this, [this](bool checked) { Q_EMIT valueChanged(checked); });
}

void Switch::setOn(bool on)
{
    setChecked(on);
}

void Switch::setOnTintColor(const QColor &color)
{
    m_onTint = color;
    update();
}

void Switch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = track.height() / 2;
    p.setPen(isOn() ? Qt::NoPen : QPen(QColor(0xE5, 0xE5, 0xEA), 1.5));
    p.setBrush(isOn() ? m_onTint : QColor(Qt::white));
    p.drawRoundedRect(track, radius, radius);
    // The knob is inset 1.5 on each side; for a 51 × 31 switch the track is 50 × 30 from 0.5, so
    // the knob is 27 wide and sits at x 2 when off, or 50.5 − 1.5 − 27 = 22 when on.
    const qreal knob = track.height() - 3;
    const qreal x = isOn() ? track.right() - 1.5 - knob : track.left() + 1.5;
    p.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, track.top() + 1.5, knob, knob));
}
