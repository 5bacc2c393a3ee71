#include "ui/BalancedLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {
// Where each line starts when the text wraps at width, counting at most maxLines lines.
QList<int> lineStarts(const QString &text, const QFont &font, qreal width, int maxLines)
{
    QList<int> starts;
    QTextLayout layout(text, font);
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid() && starts.size() < maxLines; line = layout.createLine()) {
        line.setLineWidth(width);
        starts << line.textStart();
    }
    layout.endLayout();
    return starts;
}

QStringList linesAt(const QString &text, const QList<int> &starts)
{
    QStringList lines;
    for (qsizetype i = 0; i < starts.size(); ++i) {
        const int end = i + 1 < starts.size() ? starts.at(i + 1) : int(text.size());
        lines << text.mid(starts.at(i), end - starts.at(i)).trimmed();
    }
    return lines;
}

// Two lines split after a punctuation mark where both halves fit, as even as such a split goes; empty when none does.
QStringList splitAfterPunctuation(const QString &text, const QFontMetricsF &fm, qreal width)
{
    int best = -1;
    qreal bestDifference = 0;
    for (int i = 1; i < text.size(); ++i) {
        if (!text.at(i - 1).isPunct() || text.at(i).isPunct() || text.at(i - 1).isHighSurrogate())
            continue;
        const qreal left = fm.horizontalAdvance(text.left(i).trimmed());
        const qreal right = fm.horizontalAdvance(text.mid(i).trimmed());
        if (left > width || right > width)
            continue;
        if (best < 0 || qAbs(left - right) < bestDifference) {
            best = i;
            bestDifference = qAbs(left - right);
        }
    }
    if (best < 0)
        return {};
    return { text.left(best).trimmed(), text.mid(best).trimmed() };
}

QStringList breakLines(const QString &text, const QFont &font, int width, int maxLines)
{
    if (text.isEmpty())
        return {};
    const QList<int> starts = lineStarts(text, font, width, maxLines + 1);
    const auto n = starts.size();
    if (n <= 1)
        return { text };
    if (n > maxLines) {
        QStringList lines = linesAt(text, starts).mid(0, maxLines - 1);
        QString rest = text.mid(starts.at(maxLines - 1));
        rest.replace(QLatin1Char('\n'), QLatin1Char(' '));
        lines << QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
        return lines;
    }
    if (text.contains(QLatin1Char('\n')))
        return linesAt(text, starts);
    if (n == 2) {
        const QStringList split = splitAfterPunctuation(text, QFontMetricsF(font), width);
        if (!split.isEmpty())
            return split;
    }
    // The narrowest width that still gives the same number of lines.
    qreal narrow = 0;
    qreal wide = width;
    while (wide - narrow > 0.5) {
        const qreal mid = (narrow + wide) / 2;
        if (lineStarts(text, font, mid, maxLines + 1).size() == n)
            wide = mid;
        else
            narrow = mid;
    }
    return linesAt(text, lineStarts(text, font, wide, maxLines + 1));
}
} // namespace

BalancedLabel::BalancedLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void BalancedLabel::setNumberOfLines(int lines)
{
    m_numberOfLines = qMax(1, lines);
    m_broken.width = -1;
    update();
}

qreal BalancedLabel::lineHeight() const
{
    return m_lineHeight > 0 ? m_lineHeight : QFontMetricsF(font()).lineSpacing();
}

void BalancedLabel::setLineHeight(qreal height)
{
    m_lineHeight = height;
    update();
}

QStringList BalancedLabel::lines() const
{
    if (m_broken.text != text() || m_broken.width != width() || m_broken.font != font())
        m_broken = { text(), width(), font(), breakLines(text(), font(), width(), m_numberOfLines) };
    return m_broken.lines;
}

int BalancedLabel::textHeightWithin(QSize bounds) const
{
    if (text().isEmpty())
        return 0;
    // Lines past the bounds' height change nothing.
    const int counted = int(std::ceil(bounds.height() / lineHeight()));
    const auto n = lineStarts(text(), font(), bounds.width(), counted).size();
    return qRound(qMin<qreal>(n * lineHeight(), bounds.height()));
}

void BalancedLabel::paintEvent(QPaintEvent *)
{
    const QStringList shown = lines();
    const qreal step = lineHeight();
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetricsF fm(font());
    const qreal top = (height() - shown.size() * step) / 2;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const qreal baseline = top + qreal(i) * step + (step + fm.ascent() - fm.descent()) / 2;
        p.drawText(QPointF((width() - fm.horizontalAdvance(shown.at(i))) / 2, baseline), shown.at(i));
    }
}
