#include "ui/BalancedLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <cmath>

namespace {
// Code point of the character at i, or of the pair that ends at i when scanning back.
char32_t codePointAt(const QString &text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(c, text.at(i + 1));
    if (c.isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate())
        return QChar::surrogateToUcs4(text.at(i - 1), c);
    return c.unicode();
}

bool opens(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Punctuation_Open || category == QChar::Punctuation_InitialQuote;
}

bool closesOrEndsASentence(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Punctuation_Close || category == QChar::Punctuation_FinalQuote
        || (c <= 0xFFFF && QStringView(u"，。、；：！？,.;:!?…").contains(QChar(char16_t(c))));
}

struct Break {
    int at = 0;
    bool mandatory = false;
};

// Where a line may end and the next begin: the text's own line-break opportunities, less those that would leave an
// opening bracket or quote at a line's end or put a closing one or a sentence mark at the next line's start. Spaces
// around the break count for nothing (Unicode breaking allows a break after them). A break the text asks for
// (a newline) always stays; the text's end is the last break.

QList<Break> breaksOf(const QString &text)
{
    QList<Break> breaks;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < text.size(); at = finder.toNextBoundary()) {
        if (finder.boundaryReasons() & QTextBoundaryFinder::MandatoryBreak) {
            breaks.append({ int(at), true });
            continue;
        }
        qsizetype before = at - 1;
        while (before >= 0 && text.at(before).isSpace())
            --before;
        qsizetype after = at;
        while (after < text.size() && text.at(after).isSpace())
            ++after;
        if (before < 0 || after == text.size())
            continue;
        if (!opens(codePointAt(text, before)) && !closesOrEndsASentence(codePointAt(text, after)))
            breaks.append({ int(at), false });
    }
    breaks.append({ int(text.size()), true });
    return breaks;
}

qreal advance(const QString &text, int from, int to, const QFontMetricsF &fm)
{
    return fm.horizontalAdvance(text.mid(from, to - from).trimmed());
}

// Where each line starts when the text wraps at width at its breaks, counting at most maxLines lines. A stretch
// without a break that is wider than a line stands alone on its line, as a long word does.
QList<int> lineStarts(
    const QString &text, const QList<Break> &breaks, const QFontMetricsF &fm, qreal width, int maxLines)
{
    if (maxLines < 1)
        return {};
    QList<int> starts { 0 };
    qsizetype next = 0;
    while (starts.size() < maxLines && next < breaks.size()) {
        const int start = starts.last();
        int end = -1;
        while (next < breaks.size()) {
            const Break &candidate = breaks.at(next);
            if (end >= 0 && advance(text, start, candidate.at, fm) > width)
                break;
            end = candidate.at;
            ++next;
            if (candidate.mandatory)
                break;
        }
        if (end >= text.size())
            break;
        starts << end;
    }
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

// Two lines split at a punctuation mark where both halves fit, as even as such a split goes; empty when none does.
// The break comes after the mark, or before it when the mark opens.
QStringList splitAtPunctuation(const QString &text, const QList<Break> &breaks, const QFontMetricsF &fm, qreal width)
{
    int best = -1;
    qreal bestDifference = 0;
    for (const Break &candidate : breaks) {
        if (candidate.mandatory)
            continue;
        const QString left = text.left(candidate.at).trimmed();
        const QString right = text.mid(candidate.at).trimmed();
        if (!left.back().isPunct() && !opens(codePointAt(right, 0)))
            continue;
        const qreal leftWidth = fm.horizontalAdvance(left);
        const qreal rightWidth = fm.horizontalAdvance(right);
        if (leftWidth > width || rightWidth > width)
            continue;
        if (best < 0 || qAbs(leftWidth - rightWidth) < bestDifference) {
            best = candidate.at;
            bestDifference = qAbs(leftWidth - rightWidth);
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
    const QList<Break> breaks = breaksOf(text);
    const QFontMetricsF fm(font);
    const QList<int> starts = lineStarts(text, breaks, fm, width, maxLines + 1);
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
        const QStringList split = splitAtPunctuation(text, breaks, fm, width);
        if (!split.isEmpty())
            return split;
    }
    // The narrowest width that still gives the same number of lines.
    qreal narrow = 0;
    qreal wide = width;
    while (wide - narrow > 0.5) {
        const qreal mid = (narrow + wide) / 2;
        if (lineStarts(text, breaks, fm, mid, maxLines + 1).size() == n)
            wide = mid;
        else
            narrow = mid;
    }
    return linesAt(text, lineStarts(text, breaks, fm, wide, maxLines + 1));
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
    const auto n = lineStarts(text(), breaksOf(text()), QFontMetricsF(font()), bounds.width(), counted).size();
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
