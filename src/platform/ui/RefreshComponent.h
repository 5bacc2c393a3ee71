#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class TableView;

// What the pull-to-refresh header and the load-more footer share: a label on the table's viewport that
// follows the table's scrolling and size, and the owner's callback.
class RefreshComponent : public QWidget {
    Q_OBJECT
public:
    // The component lives on the table's viewport (which owns it) from here on.
    RefreshComponent(TableView *tableView, std::function<void()> refreshing);

protected:
    virtual void reposition() = 0;
    virtual void tableScrolled() = 0;
    virtual void tableEndedDragging() = 0;
    bool eventFilter(QObject *watched, QEvent *event) override;
    static QColor textColor() { return QColor(0x66, 0x66, 0x66); }

    QPointer<TableView> m_table;
    std::function<void()> m_refreshing;
    QLabel *m_label;
};
