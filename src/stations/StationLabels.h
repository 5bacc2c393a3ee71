#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// The colours and labels the station cards, lists and details share.
namespace StationLabels {
QColor blue();   // #1C5D9F: bands, DC badge
QColor orange(); // #EEA138: AC badge
QColor grey();   // #6E6F70: fact texts
// A grey 14-point label.
QLabel *grey(QWidget *parent, const QRect &frame, const QString &text = {}, Qt::Alignment align = Qt::AlignLeft);
// White centred 14-point text on a rounded colour.
QLabel *badge(QWidget *parent, const QRect &frame, const QString &text, const QColor &color, int radius = 5);
// The round "点" mark at the left of a blue band.
QLabel *pointMark(QWidget *parent, const QRect &frame);
void setTextColor(QLabel *label, const QColor &color);
} // namespace StationLabels
