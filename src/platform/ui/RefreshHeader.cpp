/*
 * Keeps a pull-to-refresh header just above the table's content, moving with the offset. While
 * dragging, the pulled distance switches between Idle and Pulling; letting go in Pulling begins
 * refreshing, which adds the header's height to the top inset so it stays shown. endRefreshing
 * takes that inset back, and m_insetAdded records it so the destructor and pulledDistance can
 * discount it.
 */
#include "ui/RefreshHeader.h"

#include "ui/TableView.h"

#include <QLabel>
#include <QPainter>

RefreshHeader::RefreshHeader(TableView *tableView, std::function<void()> refreshing)
    : RefreshComponent(tableView, std::move(refreshing))
{
    m_label->setText(stateText());
    reposition();
    show();
}

RefreshHeader::~RefreshHeader()
{
    // Only the inset this header added is taken back.
    if (m_table && m_insetAdded) {
        QMargins inset = m_table->contentInset();
        inset.setTop(inset.top() - m_insetAdded);
        m_table->setContentInset(inset);
    }
}

RefreshHeader *RefreshHeader::of(const TableView *tableView)
{
    return tableView->viewport()->findChild<RefreshHeader *>(QString(), Qt::FindDirectChildrenOnly);
}

QString RefreshHeader::stateText() const
{
    switch (m_state) {
    case State::Idle:
        return QStringLiteral("下拉可以刷新");
    case State::Pulling:
        return QStringLiteral("松开立即刷新");
    case State::Refreshing:
        return QStringLiteral("正在刷新数据中...");
    }
    return {};
}

void RefreshHeader::setState(State state)
{
    // The same state again changes no text, repaints nothing and sends no signal.
    if (m_state == state)
        return;
    m_state = state;
    m_label->setText(stateText());
    update();
    Q_EMIT stateChanged(state);
}

// With a top inset of 0 and offset -60, the pull is 60, past 54, so Pulling; while refreshing the
// added 54 is left out of the inset so the resting place stays the same.
int RefreshHeader::pulledDistance() const
{
    // How far the content has been pulled below its resting place.
    return -m_table->contentOffset().y() - (m_table->contentInset().top() - m_insetAdded);
}

void RefreshHeader::reposition()
{
    if (!m_table)
        return;
    // The header's bottom edge is on the content's top: at offset -54 the header spans y 0..54.
    setGeometry(0, -kHeight - m_table->contentOffset().y(), m_table->viewport()->width(), kHeight);
    m_label->setGeometry(rect());
}

void RefreshHeader::tableScrolled()
{
    reposition();
    // Only a drag changes the state; a bounce back or a running refresh leaves it as it is.
    if (m_state == State::Refreshing || !m_table->isDragging())
        return;
    setState(pulledDistance() >= kHeight ? State::Pulling : State::Idle);
}

void RefreshHeader::tableEndedDragging()
{
    // Letting go short of the header's height leaves it Idle.
    if (m_state == State::Pulling)
        beginRefreshing();
}

void RefreshHeader::beginRefreshing()
{
    if (m_state == State::Refreshing || !m_table)
        return;
    setState(State::Refreshing);
    QMargins inset = m_table->contentInset();
    // Recorded so endRefreshing and the destructor take back exactly this much.
    m_insetAdded = kHeight;
    inset.setTop(inset.top() + kHeight);
    m_table->setContentInset(inset);
    // When no finger holds the content and it sits above the new resting place, as when refreshing
    // is begun by code, it animates down so the header shows.
    if (!m_table->isDragging() && m_table->contentOffset().y() > -inset.top())
        m_table->setContentOffset(QPoint(0, -inset.top()), true);
    if (m_refreshing)
        m_refreshing();
}

void RefreshHeader::endRefreshing()
{
    if (m_state != State::Refreshing || !m_table)
        return;
    QMargins inset = m_table->contentInset();
    inset.setTop(inset.top() - m_insetAdded);
    m_insetAdded = 0;
    m_table->setContentInset(inset);
    setState(State::Idle);
    // Content left pulled below the restored resting place animates back up.
    if (!m_table->isDragging() && m_table->contentOffset().y() < -inset.top())
        m_table->setContentOffset(QPoint(0, -inset.top()), true);
}

void RefreshHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The icon sits 80 pixels left of centre, beside the label's text.
    const QPointF c(width() / 2.0 - 80, height() / 2.0);
    p.setPen(QPen(textColor(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (m_state == State::Refreshing) {
        // While refreshing, an open arc of 300 degrees starting at 30; QPainter takes angles in
        // sixteenths of a degree.
        p.drawArc(QRectF(c.x() - 8, c.y() - 8, 16, 16), 30 * 16, 300 * 16);
        return;
    }
    // An arrow that turns up once letting go would refresh.
    const qreal dir = m_state == State::Pulling ? -1 : 1;
    // With dir 1 the shaft runs from y-9 to y+9 and the head sits at the bottom; -1 flips both.
    p.drawLine(QPointF(c.x(), c.y() - 9 * dir), QPointF(c.x(), c.y() + 9 * dir));
    p.drawPolyline(QPolygonF(
        { QPointF(c.x() - 5, c.y() + 4 * dir), QPointF(c.x(), c.y() + 9 * dir), QPointF(c.x() + 5, c.y() + 4 * dir) }));
}
