#pragma once

#include "ui/RefreshComponent.h"

// Load-more under a table's last row: scrolling down to it (or tapping it) calls back once and shows
// that more is loading until endRefreshing(); endRefreshingWithNoMoreData() stops it for good
// until resetNoMoreData(). A drag asks at most once, as a pull of the header does, even when the owner
// ends refreshing at once; so does scrolling, until the footer has left the view again.
class RefreshFooter : public RefreshComponent {
    Q_OBJECT
public:
    enum class State { Idle, Refreshing, NoMoreData };

    RefreshFooter(TableView *tableView, std::function<void()> refreshing);
    ~RefreshFooter() override;

    static RefreshFooter *of(const TableView *tableView);

    State state() const { return m_state; }
    bool isRefreshing() const { return m_state == State::Refreshing; }
    QString stateText() const;

    void beginRefreshing();
    void endRefreshing();
    void endRefreshingWithNoMoreData();
    void resetNoMoreData();

    static constexpr int kHeight = 44;

Q_SIGNALS:
    void stateChanged(RefreshFooter::State state);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setState(State state);
    void reposition() override;
    void tableScrolled() override;
    void tableEndedDragging() override;
    bool contentFillsView() const;
    bool wholeFooterShown() const;
    void rearmWhenOutOfView();
    void loadOnce();

    State m_state = State::Idle;
    int m_lastOffset = 0;
    bool m_pressed = false;
    // Whether scrolling or letting go may still ask: spent by one load, restored by a new drag.
    bool m_armed = true;
};
