/*
 * Keeps a load-more row just below the table's content. It adds its height to the bottom inset so
 * it can be scrolled into view, follows the content offset and size, and calls back when scrolled
 * fully into view, let go on a short list, or tapped. m_armed limits scroll and release loads to
 * one per drag, and setState keeps the label and stateChanged in step.
 */
#include "ui/RefreshFooter.h"

#include "ui/TableView.h"

#include <QLabel>
#include <QMouseEvent>

RefreshFooter::RefreshFooter(TableView *tableView, std::function<void()> refreshing)
    : RefreshComponent(tableView, std::move(refreshing))
{
    m_label->setText(stateText());
    QMargins inset = tableView->contentInset();
    // The bottom inset grows by the footer's height so the content can scroll far enough to show
    // it; the destructor takes that height back.
    inset.setBottom(inset.bottom() + kHeight);
    tableView->setContentInset(inset);
    m_lastOffset = tableView->contentOffset().y();
    // New content moves the footer down and may take it out of view, which rearms it.
    connect(tableView, &TableView::contentSizeChanged, this, [this]() {
        reposition();
        rearmWhenOutOfView();
    });
    // Each new drag may ask again.
    connect(tableView, &TableView::willBeginDragging, this, [this]() { m_armed = true; });
    reposition();
    show();
}

RefreshFooter::~RefreshFooter()
{
    if (m_table) {
        QMargins inset = m_table->contentInset();
        inset.setBottom(inset.bottom() - kHeight);
        m_table->setContentInset(inset);
    }
}

// Only a direct child of the viewport counts, the first one found.
RefreshFooter *RefreshFooter::of(const TableView *tableView)
{
    return tableView->viewport()->findChild<RefreshFooter *>(QString(), Qt::FindDirectChildrenOnly);
}

QString RefreshFooter::stateText() const
{
    switch (m_state) {
    case State::Idle:
        return QStringLiteral("点击或上拉加载更多");
    case State::Refreshing:
        return QStringLiteral("正在加载更多的数据...");
    case State::NoMoreData:
        return QStringLiteral("已经全部加载完毕");
    }
    return {};
}

void RefreshFooter::setState(State state)
{
    // The same state again changes no text and sends no signal.
    if (m_state == state)
        return;
    m_state = state;
    m_label->setText(stateText());
    Q_EMIT stateChanged(state);
}

void RefreshFooter::beginRefreshing()
{
    // Only from Idle, so a tap while loading or after no-more-data does nothing.
    if (m_state != State::Idle)
        return;
    setState(State::Refreshing);
    if (m_refreshing)
        m_refreshing();
}

void RefreshFooter::endRefreshing()
{
    if (m_state == State::Refreshing)
        setState(State::Idle);
}

void RefreshFooter::endRefreshingWithNoMoreData()
{
    // Taken from any state, even while loading.
    setState(State::NoMoreData);
}

void RefreshFooter::resetNoMoreData()
{
    if (m_state == State::NoMoreData)
        setState(State::Idle);
}

void RefreshFooter::reposition()
{
    if (!m_table)
        return;
    // Placed at the content's height in viewport coordinates: content 600 high scrolled to 400
    // puts the footer at y 200.
    setGeometry(
        0, m_table->contentSize().height() - m_table->contentOffset().y(), m_table->viewport()->width(), kHeight);
    m_label->setGeometry(rect());
}

bool RefreshFooter::contentFillsView() const
{
    // A list whose content and top inset fit within the viewport never brings its footer in by
    // scrolling down; it loads on release instead.
    return m_table->contentSize().height() + m_table->contentInset().top() > m_table->viewport()->height();
}

bool RefreshFooter::wholeFooterShown() const
{
    // With a viewport of 500 and content of 600, the whole footer shows from offset 144 on, as 144
    // + 500 >= 644.
    return m_table->contentOffset().y() + m_table->viewport()->height() >= m_table->contentSize().height() + kHeight;
}

void RefreshFooter::rearmWhenOutOfView()
{
    // Within one drag the footer may come and go: the drag has had its load.
    if (m_table && !m_table->isDragging() && !wholeFooterShown())
        m_armed = true;
}

void RefreshFooter::loadOnce()
{
    // Scroll and release loads need the arm that a new drag or the footer leaving view restores;
    // taps go straight to beginRefreshing.
    if (m_state != State::Idle || !m_armed)
        return;
    m_armed = false;
    beginRefreshing();
}

void RefreshFooter::tableScrolled()
{
    reposition();
    rearmWhenOutOfView();
    const int offset = m_table->contentOffset().y();
    // Compared with the last offset seen, so only scrolling down loads, and bouncing back up past
    // the footer does not.
    const bool down = offset > m_lastOffset;
    m_lastOffset = offset;
    // Loads once the whole footer has come into view.
    if (down && contentFillsView() && wholeFooterShown())
        loadOnce();
}

void RefreshFooter::tableEndedDragging()
{
    // A list shorter than the view loads more when pushed up and let go.
    if (!contentFillsView() && m_table->contentOffset().y() > -m_table->contentInset().top())
        loadOnce();
}

void RefreshFooter::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void RefreshFooter::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap is a left press followed by a release inside the footer.
    const bool tapped = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (tapped)
        beginRefreshing();
}
