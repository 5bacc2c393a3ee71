#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class TableView;

// Pull-to-refresh above a table's first row: pull down past the header's height and let go, and the
// header stays in view saying it is refreshing and calls back; the owner calls endRefreshing() when done.
class RefreshHeader : public QWidget {
    Q_OBJECT
public:
    enum class State { Idle, Pulling, Refreshing };

    // The header lives on the table (which owns it) from here on.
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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setState(State state);
    void reposition();
    void tableScrolled();
    void tableEndedDragging();
    int pulledDistance() const;

    QPointer<TableView> m_table;
    std::function<void()> m_refreshing;
    QLabel *m_label;
    State m_state = State::Idle;
    int m_insetAdded = 0;
};
