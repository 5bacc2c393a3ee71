/*
 * Makes the colours and label kinds the station views share: grey fact labels, colour badges and
 * the band's round mark. The grey labels and the badges let mouse events pass through, so a button
 * beneath them still gets presses.
 */
#include "stations/StationLabels.h"

#include "ui/Font.h"

#include <QLabel>

QColor StationLabels::blue()
{
    return QColor(0x1C, 0x5D, 0x9F);
}

QColor StationLabels::orange()
{
    return QColor(0xEE, 0xA1, 0x38);
}

QColor StationLabels::grey()
{
    return QColor(0x6E, 0x6F, 0x70);
}

// QLabel draws its text in the WindowText role, so only that role changes; the other colours stay.
void StationLabels::setTextColor(QLabel *label, const QColor &color)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

QLabel *StationLabels::grey(QWidget *parent, const QRect &frame, const QString &text, Qt::Alignment align)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(frame);
    l->setFont(Font::system(14));
    l->setAlignment(align | Qt::AlignVCenter);
    setTextColor(l, grey());
    // As on the phone, a label takes no touches: a button under it still gets them.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

QLabel *StationLabels::badge(QWidget *parent, const QRect &frame, const QString &text, const QColor &color, int radius)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(frame);
    l->setFont(Font::system(14));
    l->setAlignment(Qt::AlignCenter);
    // The style sheet carries the fill and the rounding, with the colour written as #rrggbb by
    // name(). The text is white whatever the colour.
    l->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: %2px;").arg(color.name()).arg(radius));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

QLabel *StationLabels::pointMark(QWidget *parent, const QRect &frame)
{
    auto *dot = new QLabel(QStringLiteral("点"), parent);
    dot->setGeometry(frame);
    dot->setFont(Font::system(14));
    dot->setAlignment(Qt::AlignCenter);
    // With the 24 by 24 frame the caller gives, a 12-point radius makes the border a circle.
    dot->setStyleSheet(QStringLiteral("color: white; border: 1px solid white; border-radius: 12px;"));
    return dot;
}
