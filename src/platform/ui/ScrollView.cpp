/*
 * A scrolling container that moves one content widget by an offset, driven by a DragTracker, the
 * wheel and animations. Drags follow the finger, at half speed past the ends when bouncing; on
 * release they either snap to a page when paging or coast on their velocity, animated along an
 * out-cubic curve. Pages added with addPage are laid side by side at the view's size and set the
 * content size. setOffset emits didScroll on each change, and settled emits pageChanged only when
 * the page at rest differs from the last one reported.
 */
#include "ui/ScrollView.h"

#include "ui/Animations.h"
#include "ui/DragTracker.h"

#include <QWheelEvent>
#include <cmath>

ScrollView::ScrollView(QWidget *parent)
    : QWidget(parent)
    , m_content(new QWidget(this))
{
    m_tracker = new DragTracker(this,
        {
            {},
            [this](QPoint delta) { return dragShouldBegin(delta); },
            [this](QPoint delta) { dragMoved(delta); },
            [this](QPointF velocity) { dragEnded(velocity); },
        });
}

ScrollView::~ScrollView()
{
    stopAnimation();
    delete m_tracker;
}

void ScrollView::setContentSize(QSize size)
{
    // The page count is compared before and after, so pageCountChanged fires only when it changes.
    const int before = pageCount();
    m_contentSize = size;
    // The content keeps its current offset at the new size.
    m_content->setGeometry(-m_offset.x(), -m_offset.y(), size.width(), size.height());
    if (pageCount() != before)
        Q_EMIT pageCountChanged(pageCount());
}

void ScrollView::addPage(QWidget *page)
{
    // The view takes the page as a child of its content and lays all pages out again.
    page->setParent(m_content);
    page->show();
    m_pages.append(page);
    layoutPages();
}

QList<QWidget *> ScrollView::pages() const
{
    QList<QWidget *> list;
    // Null entries are left out.
    for (const auto &page : m_pages) {
        if (page)
            list.append(page);
    }
    return list;
}

void ScrollView::layoutPages()
{
    // Without pages, the content size the owner set stands.
    if (m_pages.isEmpty())
        return;
    const QList<QWidget *> list = pages();
    // Page i sits at x = i * width, and the content is count * width wide.
    for (int i = 0; i < list.size(); ++i)
        list[i]->setGeometry(i * width(), 0, width(), height());
    setContentSize(QSize(int(list.size()) * width(), height()));
}

int ScrollView::pageCount() const
{
    // With pages, their number; otherwise the content width over the view's, rounded up: 250 wide
    // content in a 100-wide view gives 3.
    if (!m_pages.isEmpty())
        return int(pages().size());
    if (width() <= 0)
        return 0;
    return (m_contentSize.width() + width() - 1) / width();
}

int ScrollView::currentPage() const
{
    if (width() <= 0)
        return 0;
    // The nearest page: offset 160 in a 100-wide view is page 2.
    return qBound(0, int(std::lround(double(m_offset.x()) / width())), qMax(0, pageCount() - 1));
}

void ScrollView::setCurrentPage(int page, bool animated)
{
    page = qBound(0, page, qMax(0, pageCount() - 1));
    // Pages here run sideways only.
    setContentOffset(QPoint(page * width(), 0), animated);
}

bool ScrollView::isDragging() const
{
    return m_dragging;
}

QPoint ScrollView::maxOffset() const
{
    return QPoint(qMax(0, m_contentSize.width() - width()), qMax(0, m_contentSize.height() - height()));
}

QPoint ScrollView::clamped(QPoint offset) const
{
    const QPoint hi = maxOffset();
    return QPoint(qBound(0, offset.x(), hi.x()), qBound(0, offset.y(), hi.y()));
}

void ScrollView::setOffset(QPoint offset)
{
    // An unchanged offset neither moves the content nor emits didScroll.
    if (offset == m_offset)
        return;
    m_offset = offset;
    m_content->move(-offset.x(), -offset.y());
    Q_EMIT didScroll();
}

void ScrollView::setContentOffset(QPoint offset, bool animated)
{
    stopAnimation();
    if (animated) {
        // A 300 ms animation that ends with didEndScrollingAnimation; without animation the page
        // is reported at once.
        animateTo(offset, 300, false);
        return;
    }
    setOffset(offset);
    settled();
}

void ScrollView::animateTo(QPoint target, int ms, bool decelerating)
{
    stopAnimation();
    const QPoint from = m_offset;
    m_decelerating = decelerating;
    // Kept so wheel steps during the animation count from where it is going.
    m_animationTarget = target;
    m_animation = Animations::animate(
        this, ms,
        [this, from, target](qreal t) {
            setOffset(
                QPoint(from.x() + qRound((target.x() - from.x()) * t), from.y() + qRound((target.y() - from.y()) * t)));
        },
        [this, decelerating]() {
            // Cleared before the signals, so their handlers find no animation running.
            m_animation = 0;
            m_decelerating = false;
            if (decelerating)
                Q_EMIT didEndDecelerating();
            else
                Q_EMIT didEndScrollingAnimation();
            settled();
        },
        QEasingCurve::OutCubic);
}

void ScrollView::stopAnimation()
{
    Animations::cancel(m_animation);
    m_animation = 0;
    m_decelerating = false;
}

void ScrollView::settled()
{
    const int page = currentPage();
    if (page == m_reportedPage)
        return;
    m_reportedPage = page;
    Q_EMIT pageChanged(page);
}

bool ScrollView::dragShouldBegin(QPoint delta)
{
    // A drag begins only while scrolling is enabled and the content can move along the drag's main
    // axis: a mostly vertical drag over content that only scrolls sideways is refused.
    if (!m_scrollEnabled)
        return false;
    const QPoint hi = maxOffset();
    const bool horizontal = qAbs(delta.x()) > qAbs(delta.y());
    if (horizontal ? hi.x() <= 0 : hi.y() <= 0)
        return false;
    // A drag catches a running animation where it is.
    stopAnimation();
    m_dragging = true;
    m_dragStart = m_offset;
    Q_EMIT willBeginDragging();
    return true;
}

void ScrollView::dragMoved(QPoint delta)
{
    const QPoint hi = maxOffset();
    auto follow = [this](int raw, int max) {
        // An axis with nothing to scroll stays at 0.
        if (max <= 0)
            return 0;
        // Past either end the content follows the finger at half speed.
        if (raw < 0)
            return m_bounces ? raw / 2 : 0;
        // Without bounces the offset stops at the end; with them, 40 past either end shows 20.
        if (raw > max)
            return m_bounces ? max + (raw - max) / 2 : max;
        return raw;
    };
    // The offset is the drag's start less the finger's movement.
    const QPoint raw = m_dragStart - delta;
    setOffset(QPoint(follow(raw.x(), hi.x()), follow(raw.y(), hi.y())));
}

void ScrollView::dragEnded(QPointF velocity)
{
    m_dragging = false;
    // Any overshoot is pulled back.
    QPoint target = clamped(m_offset);
    if (m_paging && width() > 0 && height() > 0) {
        auto snap = [](int offset, int start, int size, qreal v, int max) {
            // Pages are counted from where the drag started, and the result is kept within one
            // page of it.
            const int startPage = int(std::lround(double(start) / size));
            const double position = double(offset) / size;
            int page = int(std::lround(position));
            // A quick flick turns the page even when it moved less than half.
            if (v < -0.3)
                page = int(std::ceil(position));
            else if (v > 0.3)
                page = int(std::floor(position));
            // With width 100, a drag from 0 let go at offset 40 with velocity -0.5 gives position
            // 0.4, which ceil turns into page 1 and target 100.
            page = qBound(startPage - 1, page, startPage + 1);
            return qBound(0, page * size, max);
        };
        const QPoint hi = maxOffset();
        target = QPoint(snap(m_offset.x(), m_dragStart.x(), width(), velocity.x(), hi.x()),
            snap(m_offset.y(), m_dragStart.y(), height(), velocity.y(), hi.y()));
    } else if (target == m_offset && (qAbs(velocity.x()) > 0.3 || qAbs(velocity.y()) > 0.3)) {
        // Without paging, a release that needs no pulling back coasts 400 times the velocity,
        // clamped: velocity -1 on x moves the offset 400 further.
        target = clamped(m_offset - QPoint(int(velocity.x() * 400), int(velocity.y() * 400)));
    }
    const bool moves = target != m_offset;
    Q_EMIT didEndDragging(moves);
    // Paging snaps in 300 ms and coasting takes 500; both end with didEndDecelerating.
    if (moves)
        animateTo(target, m_paging ? 300 : 500, true);
    else
        settled();
}

void ScrollView::wheelEvent(QWheelEvent *event)
{
    if (!m_scrollEnabled) {
        event->ignore();
        return;
    }
    const QPoint angle = event->angleDelta();
    const int delta = qAbs(angle.x()) > qAbs(angle.y()) ? angle.x() : angle.y();
    const QPoint hi = maxOffset();
    if (m_paging) {
        // With paging, wheel deltas add up until one notch of 120, then one page turns: a negative
        // delta goes forward.
        m_wheelAccumulated += delta;
        if (qAbs(m_wheelAccumulated) < 120) {
            event->accept();
            return;
        }
        const int step = m_wheelAccumulated < 0 ? 1 : -1;
        m_wheelAccumulated = 0;
        // Counted from the running animation's target, so quick notches turn successive pages
        // instead of the same one.
        const QPoint from = m_animation ? m_animationTarget : m_offset;
        // Pages run sideways when the content is wider than the view, otherwise downwards.
        const bool horizontal = hi.x() > 0;
        const int size = horizontal ? width() : height();
        const int page = int(std::lround(double(horizontal ? from.x() : from.y()) / qMax(1, size))) + step;
        const QPoint target = clamped(horizontal ? QPoint(page * size, 0) : QPoint(0, page * size));
        // At the first or last page the event is ignored, so a parent may take it.
        if (target == from) {
            event->ignore();
            return;
        }
        event->accept();
        animateTo(target, 300, false);
        return;
    }
    QPoint pixels = event->pixelDelta();
    // Without pixel deltas, one notch of 120 moves 48 pixels.
    if (pixels.isNull())
        pixels = angle * 48 / 120;
    // A vertical wheel moves content that only scrolls sideways.
    if (hi.y() <= 0 && pixels.x() == 0)
        pixels = QPoint(pixels.y(), 0);
    const QPoint target = clamped(m_offset - pixels);
    // With nothing to move the event is ignored and goes on to the parent.
    if (target == m_offset) {
        event->ignore();
        return;
    }
    event->accept();
    stopAnimation();
    setOffset(target);
    settled();
}

void ScrollView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The page shown is kept across a resize: pages are laid out at the new width and the offset
    // moved to the same page.
    const int page = m_reportedPage;
    layoutPages();
    if (m_paging && !m_pages.isEmpty())
        setOffset(clamped(QPoint(page * width(), 0)));
}
