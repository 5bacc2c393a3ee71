/*
 * Checks whether a whole text matches a regular expression, and measures the room a text needs
 * when wrapped to a width, capped at a maximum size.
 */
#include "app/RegularExpression.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextLayout>
#include <cmath>

bool RegularExpression::isVerify(const QString &text, const QString &pattern)
{
    // anchoredPattern makes a match cover the whole text, so "\d+" rejects "12a".
    const QRegularExpression re(QRegularExpression::anchoredPattern(pattern));
    return re.isValid() && re.match(text).hasMatch();
}

QSizeF RegularExpression::sizeWithFont(const QString &text, const QFont &font, const QSizeF &maxSize)
{
    if (text.isEmpty())
        return { 0, 0 };
    // Words that do not fit a line are broken between characters, as the phone does.
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    const QFontMetricsF metrics(font);
    qreal height = 0;
    qreal width = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(maxSize.width());
        line.setPosition(QPointF(0, height));
        // Each line adds the font's full line spacing, then the total is rounded up and capped:
        // three lines at 17 each against a height limit of 40 report 40.
        height += metrics.lineSpacing();
        width = std::max(width, line.naturalTextWidth());
    }
    layout.endLayout();
    return QSizeF(std::min(std::ceil(width), maxSize.width()), std::min(std::ceil(height), maxSize.height()));
}
