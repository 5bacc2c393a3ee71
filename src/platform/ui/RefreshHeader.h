#pragma once

#include "ui/RefreshComponent.h"

// Pull-to-refresh above a table's first row: pull down past the header's height and let go, and the
// header stays in view saying it is refreshing and calls back; the owner calls endRefreshing() when done.
class RefreshHeader : public RefreshComponent {
    Q_OBJECT
public:
    enum class State { Idle, Pulling, Refreshing };

    RefreshHeader(TableView *tableView, std::function<void()> refreshing);
    ~RefreshHeader() override;

    static RefreshHeader *of(const TableView *tableView);

    State state() const { return m_state; }
    bool isRefreshing() const { return m_state == State::Refreshing; }
    QString stateText() const;

    void beginRefreshing();
    void endRefreshing();

    static constexpr int kHeight = 54;

Q_SIGNALS:
    void stateChanged(RefreshHeader::State state);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setState(State state);
    void reposition() override;
    void tableScrolled() override;
    void tableEndedDragging() override;
    int pulledDistance() const;

    State m_state = State::Idle;
    int m_insetAdded = 0;
};
