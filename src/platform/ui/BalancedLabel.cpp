#include "ui/BalancedLabel.h"

#include "ui/TextCut.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <algorithm>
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

// A straight double quote has no side of its own: the first, third… in the text open a quotation. Their places are
// found once, so a long text full of quotes still breaks in time.
class Quotes {
public:
    explicit Quotes(const QString &text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == QLatin1Char('"'))
                m_at.append(i);
        }
    }
    bool opensAt(qsizetype i) const
    {
        return (std::lower_bound(m_at.cbegin(), m_at.cend(), i) - m_at.cbegin()) % 2 == 0;
    }

private:
    QList<qsizetype> m_at;
};

bool opensAt(const QString &text, const Quotes &quotes, qsizetype i)
{
    if (text.at(i) == QLatin1Char('"'))
        return quotes.opensAt(i);
    const QChar::Category category = QChar::category(codePointAt(text, i));
    return category == QChar::Punctuation_Open || category == QChar::Punctuation_InitialQuote;
}

bool closesOrEndsASentenceAt(const QString &text, const Quotes &quotes, qsizetype i)
{
    if (text.at(i) == QLatin1Char('"'))
        return !quotes.opensAt(i);
    const char32_t c = codePointAt(text, i);
    const QChar::Category category = QChar::category(c);
    return category == QChar::Punctuation_Close || category == QChar::Punctuation_FinalQuote
        || (c <= 0xFFFF && QStringView(u"，。、；：！？,.;:!?…").contains(QChar(char16_t(c))));
}

// Where the white space before and after each place in the text ends, found once: trimming a stretch of the text
// then costs nothing however much white space it holds, so a message of tabs and spaces still breaks in time.
class Spaces {
public:
    explicit Spaces(const QString &text)
        : m_solidEnd(text.size() + 1)
        , m_nextSolid(text.size() + 1)
    {
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i)
            m_solidEnd[i + 1] = text.at(i).isSpace() ? m_solidEnd.at(i) : i + 1;
        m_nextSolid[n] = n;
        for (qsizetype i = n - 1; i >= 0; --i)
            m_nextSolid[i] = text.at(i).isSpace() ? m_nextSolid.at(i + 1) : i;
    }
    // Just past the last character before i that is not white space; 0 when there is none.
    qsizetype solidEndBefore(qsizetype i) const { return m_solidEnd.at(i); }
    // The first character at or after i that is not white space; the text's size when there is none.
    qsizetype nextSolid(qsizetype i) const { return m_nextSolid.at(i); }
    // text[from, to) without the white space at its ends, as trimmed() gives it.
    QString trimmed(const QString &text, qsizetype from, qsizetype to) const
    {
        const qsizetype first = nextSolid(from);
        const qsizetype end = solidEndBefore(to);
        return first < end ? text.mid(first, end - first) : QString();
    }

private:
    QList<qsizetype> m_solidEnd;
    QList<qsizetype> m_nextSolid;
};

// Length of the hard line break that starts at i (CR LF is one), 0 when none does.
int hardBreakAt(const QString &text, qsizetype i)
{
    if (text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
        return 2;
    return TextCut::isHardLineBreak(text.at(i).unicode()) ? 1 : 0;
}

// Where the first hard line break at or after from starts; the text's size when none does.
qsizetype nextHardBreak(const QString &text, qsizetype from)
{
    while (from < text.size() && hardBreakAt(text, from) == 0)
        ++from;
    return from;
}

struct Break {
    int at = 0;
    bool mandatory = false;
};

// The breaks within one paragraph, text[from, to): its own line-break opportunities, less those that would leave an
// opening bracket or quote at a line's end or put a closing one or a sentence mark at the next line's start. Spaces
// around the break count for nothing (Unicode breaking allows a break after them).
void appendSoftBreaks(
    QList<Break> &breaks, const QString &text, const Quotes &quotes, const Spaces &spaces, qsizetype from, qsizetype to)
{
    const QString paragraph = text.mid(from, to - from);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, paragraph);
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < paragraph.size(); at = finder.toNextBoundary()) {
        const qsizetype before = spaces.solidEndBefore(from + at) - 1;
        const qsizetype after = spaces.nextSolid(from + at);
        if (before < from || after >= to)
            continue;
        if (!opensAt(text, quotes, before) && !closesOrEndsASentenceAt(text, quotes, after))
            breaks.append({ int(from + at), false });
    }
}

// Where a line may end and the next begin. Every hard line break ends a line, and the text's end is the last break.
// The hard breaks are found here: Qt's line breaker misses some (none after "E1001\n" in Qt 6.4), so it only ever
// sees one paragraph.
QList<Break> breaksOf(const QString &text, const Quotes &quotes, const Spaces &spaces)
{
    QList<Break> breaks;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype to = nextHardBreak(text, from);
        appendSoftBreaks(breaks, text, quotes, spaces, from, to);
        from = to < text.size() ? to + hardBreakAt(text, to) : to;
        breaks.append({ int(from), true });
    }
    return breaks;
}

// Qt measures and draws control characters differently: its metrics stop at U+009C, which eliding also takes for the
// separator of length variants, while the painter draws on. So none reaches either: a tab is white space like any
// other, the other controls are dropped, and the hard line breaks stay to end their lines.
QString withoutControls(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\t')
            kept += QLatin1Char(' ');
        else if (c.category() != QChar::Other_Control || TextCut::isHardLineBreak(c.unicode()))
            kept += c;
    }
    return kept;
}

// The text as the label shows it, with what breaking it asks again and again found once.
struct Shown {
    explicit Shown(const QString &label)
        : text(withoutControls(label))
        , quotes(text)
        , spaces(text)
        , breaks(breaksOf(text, quotes, spaces))
    {
    }
    qreal advance(int from, int to, const QFontMetricsF &fm) const
    {
        return fm.horizontalAdvance(spaces.trimmed(text, from, to));
    }

    const QString text;
    const Quotes quotes;
    const Spaces spaces;
    const QList<Break> breaks;
};

// Where each line starts when the text wraps at width at its breaks, counting at most maxLines lines. A stretch
// without a break that is wider than a line stands alone on its line, as a long word does.
QList<int> lineStarts(const Shown &shown, const QFontMetricsF &fm, qreal width, int maxLines)
{
    if (maxLines < 1)
        return {};
    const QList<Break> &breaks = shown.breaks;
    QList<int> starts { 0 };
    qsizetype next = 0;
    while (starts.size() < maxLines && next < breaks.size()) {
        const int start = starts.last();
        int end = -1;
        while (next < breaks.size()) {
            const Break &candidate = breaks.at(next);
            if (end >= 0 && shown.advance(start, candidate.at, fm) > width)
                break;
            end = candidate.at;
            ++next;
            if (candidate.mandatory)
                break;
        }
        if (end >= shown.text.size())
            break;
        starts << end;
    }
    return starts;
}

QStringList linesAt(const Shown &shown, const QList<int> &starts)
{
    QStringList lines;
    for (qsizetype i = 0; i < starts.size(); ++i) {
        const int end = i + 1 < starts.size() ? starts.at(i + 1) : int(shown.text.size());
        lines << shown.spaces.trimmed(shown.text, starts.at(i), end);
    }
    return lines;
}

// Two lines split at a punctuation mark where both halves fit, as even as such a split goes; empty when none does.
// The break comes after the mark, or before it when the mark opens.
QStringList splitAtPunctuation(const Shown &shown, const QFontMetricsF &fm, qreal width)
{
    const QString &text = shown.text;
    int best = -1;
    qreal bestDifference = 0;
    for (const Break &candidate : shown.breaks) {
        if (candidate.mandatory)
            continue;
        // A soft break has more than white space on either side.
        const qsizetype leftEnd = shown.spaces.solidEndBefore(candidate.at);
        const qsizetype rightStart = shown.spaces.nextSolid(candidate.at);
        if (!text.at(leftEnd - 1).isPunct() && !opensAt(text, shown.quotes, rightStart))
            continue;
        const qreal leftWidth = shown.advance(0, candidate.at, fm);
        const qreal rightWidth = shown.advance(candidate.at, int(text.size()), fm);
        if (leftWidth > width || rightWidth > width)
            continue;
        if (best < 0 || qAbs(leftWidth - rightWidth) < bestDifference) {
            best = candidate.at;
            bestDifference = qAbs(leftWidth - rightWidth);
        }
    }
    if (best < 0)
        return {};
    return linesAt(shown, { 0, best });
}

QStringList breakLines(const QString &label, const QFont &font, int width, int maxLines)
{
    const Shown shown(label);
    const QString &text = shown.text;
    if (text.isEmpty())
        return {};
    const QFontMetricsF fm(font);
    const QList<int> starts = lineStarts(shown, fm, width, maxLines + 1);
    const auto n = starts.size();
    if (n <= 1)
        return linesAt(shown, starts);
    if (n > maxLines) {
        QStringList lines = linesAt(shown, starts).mid(0, maxLines - 1);
        // The last line shown also ends at a hard break; an ellipsis says that more follows it.
        const int from = starts.at(maxLines - 1);
        const qsizetype to = nextHardBreak(text, from);
        QString last = shown.spaces.trimmed(text, from, to);
        if (to < text.size())
            last += QChar(0x2026);
        lines << QFontMetrics(font).elidedText(last, Qt::ElideRight, width);
        return lines;
    }
    if (nextHardBreak(text, 0) < starts.last())
        return linesAt(shown, starts);
    if (n == 2) {
        const QStringList split = splitAtPunctuation(shown, fm, width);
        if (!split.isEmpty())
            return split;
    }
    // The narrowest width that still gives the same number of lines.
    qreal narrow = 0;
    qreal wide = width;
    while (wide - narrow > 0.5) {
        const qreal mid = (narrow + wide) / 2;
        if (lineStarts(shown, fm, mid, maxLines + 1).size() == n)
            wide = mid;
        else
            narrow = mid;
    }
    return linesAt(shown, lineStarts(shown, fm, wide, maxLines + 1));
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
    const Shown shown(text());
    if (shown.text.isEmpty())
        return 0;
    // Lines past the bounds' height change nothing.
    const int counted = int(std::ceil(bounds.height() / lineHeight()));
    const auto n = lineStarts(shown, QFontMetricsF(font()), bounds.width(), counted).size();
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
