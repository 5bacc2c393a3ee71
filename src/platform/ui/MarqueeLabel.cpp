/*
 * Draws one line of text that scrolls left in laps when it is wider than the label. layoutText
 * shapes the line once into glyph pieces of at most 64 glyphs, sorted by left edge, with a running
 * maximum of their right edges. strip renders one 512-point slice of the line into a cached
 * pixmap, drawing only the pieces that overlap it. paintEvent blits the strips that fall inside
 * the label, twice while scrolling so the next lap follows after the gap. A scheduler timer runs
 * tick each frame only while the label is visible and scrolling; restart resets the lap and is
 * called on text, speed, pause, gap, resize, show and font changes.
 */
#include "ui/MarqueeLabel.h"

#include "ui/Animations.h"
#include "ui/Font.h"
#include "ui/TextCut.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {
// Width of one strip of drawn text, in points.
constexpr int kStripWidth = 512;
// Glyphs per piece: small enough that a strip draws only what it covers.
constexpr int kPieceGlyphs = 64;

// One line: breaks become spaces, and a text past the limit shows its beginning.
QString oneLine(const QString &text)
{
    // Cut to kMaxShownLength first, then hard breaks become spaces so no break character reaches
    // the single laid-out line.
    QString line = TextCut::head(text, MarqueeLabel::kMaxShownLength);
    for (QChar &c : line) {
        if (TextCut::isHardLineBreak(c.unicode()))
            c = QLatin1Char(' ');
    }
    return line;
}
} // namespace

MarqueeLabel::MarqueeLabel(QWidget *parent)
    : View(parent)
{
    setFont(Font::system(17));
    layoutText();
}

MarqueeLabel::~MarqueeLabel()
{
    stop();
}

void MarqueeLabel::setText(const QString &text)
{
    // The same text starts its lap again too: a reused row must not keep the last row's offset.
    if (m_text == text) {
        restart();
        return;
    }
    m_text = text;
    // Order matters: layoutText sets m_textWidth, which isScrolling reads inside restart to decide
    // whether to start the timer.
    layoutText();
    updateGeometry();
    restart();
}

void MarqueeLabel::setTextColor(const QColor &color)
{
    // Same colour: the cached strips are still valid.
    if (m_color == color)
        return;
    m_color = color;
    // Strips hold pixels drawn in the old colour, so they are dropped and redrawn on the next
    // paint.
    dropStrips();
    update();
}

void MarqueeLabel::setAlignment(Qt::Alignment alignment)
{
    // Vertical flags are dropped; the line is always centred vertically.
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void MarqueeLabel::setScrollSpeed(qreal pointsPerSecond)
{
    // At least one point per second, which keeps the lap time lap * 1000 / m_speed in tick finite.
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

void MarqueeLabel::layoutText()
{
    // Everything derived from the old text or font is cleared first, including the strips.
    m_pieces.clear();
    m_reach.clear();
    dropStrips();
    QTextLayout layout(oneLine(m_text), font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(false);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setPosition(QPointF(0, 0));
    layout.endLayout();
    // Falls back to the font's height when no line was created.
    m_lineHeight = line.isValid() ? line.height() : QFontMetricsF(font()).height();
    m_textWidth = line.isValid() ? line.naturalTextWidth() : 0;
    // With zero width m_pieces stays empty, and paintEvent then draws nothing.
    if (!line.isValid() || m_textWidth <= 0)
        return;
    for (const QGlyphRun &run : line.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        // Each glyph run is cut into pieces of kPieceGlyphs, each with its own positions and box;
        // for example, 150 glyphs give pieces of 64, 64 and 22. Pieces whose glyphs cover no area
        // are not kept.
        for (qsizetype start = 0; start < glyphs.size(); start += kPieceGlyphs) {
            QGlyphRun piece;
            piece.setRawFont(run.rawFont());
            piece.setFlags(run.flags());
            piece.setGlyphIndexes(glyphs.mid(start, kPieceGlyphs));
            piece.setPositions(positions.mid(start, kPieceGlyphs));
            const QRectF bounds = piece.boundingRect();
            if (!bounds.isEmpty())
                m_pieces.push_back({ bounds, piece });
        }
    }
    // Sorted by left edge so strip can stop at the first piece that starts past a strip's right
    // end.
    std::sort(m_pieces.begin(), m_pieces.end(),
        [](const Piece &a, const Piece &b) { return a.bounds.left() < b.bounds.left(); });
    // m_reach[i] is the largest right edge among pieces 0 to i, so it never decreases and can be
    // binary-searched, which the plain right edges cannot. Example: rights 100, 80, 130 give reach
    // 100, 100, 130.
    qreal reach = -1e9;
    for (const Piece &piece : m_pieces) {
        reach = std::max(reach, piece.bounds.right());
        m_reach.push_back(reach);
    }
}

void MarqueeLabel::dropStrips()
{
    m_strips.clear();
}

bool MarqueeLabel::isScrolling() const
{
    // Scrolls only when the natural width exceeds the label's width.
    return m_textWidth > width();
}

QSize MarqueeLabel::sizeHint() const
{
    return QSizeF(m_textWidth, m_lineHeight).toSize();
}

void MarqueeLabel::stop()
{
    // The QPointer is null once the scheduler is destroyed, so cancel is not called on a scheduler
    // that is gone.
    if (m_timer && m_scheduler)
        m_scheduler->cancel(m_timer);
    m_timer = 0;
}

void MarqueeLabel::restart()
{
    stop();
    m_offset = 0;
    // Each restart takes the current scheduler instance and measures the lap from its clock.
    m_scheduler = Scheduler::instance();
    m_lapStart = qreal(m_scheduler->now());
    // Frames only while there is something to move and someone to see it.
    if (isVisible() && isScrolling())
        m_timer = m_scheduler->every(Animations::kFrameMs, this, [this]() { tick(); });
    // Repaints even when not scrolling, so the offset reset to zero shows at once.
    update();
}

qreal MarqueeLabel::lapWidth() const
{
    // Whole points, so the next appearance of the drawn line lands on the same pixel grid as the first.
    return std::ceil(m_textWidth) + m_gap;
}

void MarqueeLabel::tick()
{
    // A lap is the pause plus the time to move one lap width. Example: width 170.4 and gap 30 give
    // 201 points; at 30 points per second that is 6700 ms, plus a 1000 ms pause, 7700 ms a lap.
    const qreal lap = lapWidth();
    const qreal lapMs = lap * 1000.0 / m_speed;
    const qreal now = qreal(m_scheduler->now());
    // Advances m_lapStart by whole laps, so a late or skipped tick lands in the correct lap.
    while (now - m_lapStart >= m_pause + lapMs)
        m_lapStart += m_pause + lapMs;
    // During the pause moving is at most zero and the offset stays 0; 2000 ms into the lap above,
    // offset is (2000 - 1000) * 30 / 1000 = 30 points.
    const qreal moving = now - m_lapStart - m_pause;
    const qreal offset = moving > 0 ? moving * m_speed / 1000.0 : 0;
    // qFuzzyCompare cannot compare against zero, so both sides are shifted by 1; the label
    // repaints only when the offset really changed.
    if (!qFuzzyCompare(offset + 1, m_offset + 1)) {
        m_offset = offset;
        update();
    }
}

const QPixmap &MarqueeLabel::strip(int index, qreal dpr)
{
    // Strips are cached by index; the cache is cleared on colour, text, font, size and device
    // pixel ratio changes.
    auto it = m_strips.find(index);
    if (it != m_strips.end())
        return *it;
    const qreal left = qreal(index) * kStripWidth;
    // Sized in device pixels, rounded up, then tagged with dpr so the painting below works in
    // points.
    QPixmap pm(QSize(int(std::ceil(kStripWidth * dpr)), int(std::ceil(height() * dpr))));
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(m_color);
    // Shifting by -left puts this strip's slice of the line at x 0; the line is centred in the
    // label's height.
    const QPointF origin(-left, (height() - m_lineHeight) / 2);
    const qreal right = left + kStripWidth;
    // The first piece that may reach into the strip, then every one that starts before its end.
    auto first = std::lower_bound(m_reach.begin(), m_reach.end(), left);
    // Since m_reach never decreases, every piece before first ends left of the strip; the check
    // inside skips later pieces that still end before left.
    for (auto i = size_t(first - m_reach.begin()); i < m_pieces.size() && m_pieces[i].bounds.left() < right; ++i)
        if (m_pieces[i].bounds.right() > left)
            p.drawGlyphRun(origin, m_pieces[i].run);
    p.end();
    // The reference points into the hash and is used by drawText at once, before the hash changes
    // again.
    return *m_strips.insert(index, pm);
}

// The text's line with its start at x: only the strips inside the label are drawn.
void MarqueeLabel::drawText(QPainter &p, qreal x, qreal dpr, QList<int> &used)
{
    // The part of the line, in line coordinates, inside the label. Example: x = -600 in a 300-wide
    // label gives 600 to 900, which only touches strip 1.
    const qreal from = std::max<qreal>(0, -x), to = std::min<qreal>(m_textWidth, width() - x);
    if (to <= from)
        return;
    // The tiny epsilon keeps a range ending exactly on a boundary from pulling in the next strip;
    // for example, to = 1024 gives last index 1, not 2.
    for (int i = int(from / kStripWidth); i <= int((to - 1e-6) / kStripWidth); ++i) {
        p.drawPixmap(QPointF(x + qreal(i) * kStripWidth, 0), strip(i, dpr));
        // paintEvent uses this list to drop every cached strip not drawn in this frame.
        used << i;
    }
}

void MarqueeLabel::paintEvent(QPaintEvent *event)
{
    View::paintEvent(event);
    if (m_pieces.empty())
        return;
    QPainter p(this);
    const qreal dpr = devicePixelRatioF();
    // A change of screen scale makes all strip pixels wrong for the new ratio.
    if (dpr != m_stripDpr) {
        dropStrips();
        m_stripDpr = dpr;
    }
    QList<int> used;
    if (!isScrolling()) {
        qreal x = 0;
        // Text that fits is placed by alignment; left alignment keeps x at 0.
        if (m_alignment & Qt::AlignHCenter)
            x = (width() - m_textWidth) / 2;
        else if (m_alignment & Qt::AlignRight)
            x = width() - m_textWidth;
        drawText(p, x, dpr, used);
    } else {
        p.setClipRect(rect());
        // The second copy starts one lap width to the right. When the offset reaches the lap
        // width, tick begins a new lap at offset 0, where the second copy's place becomes the
        // first's, so the motion is seamless.
        drawText(p, -m_offset, dpr, used);
        drawText(p, -m_offset + lapWidth(), dpr, used);
    }
    // Strips that have scrolled out are drawn again when they come back.
    for (auto it = m_strips.begin(); it != m_strips.end();)
        it = used.contains(it.key()) ? std::next(it) : m_strips.erase(it);
}

void MarqueeLabel::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    // A new size may change isScrolling and the strips' height, so both the cache and the lap
    // start over.
    dropStrips();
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
    // A hidden label runs no frames; the next show restarts from the start of a lap.
    stop();
}

void MarqueeLabel::changeEvent(QEvent *event)
{
    View::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // A new font needs new glyphs, a new width and a new size hint.
        layoutText();
        updateGeometry();
        restart();
    }
}
