/*
 * Shared base of the refresh header and footer: it sits on the table's viewport and styles its
 * label. It turns viewport resizes and the table's scroll and drag-end signals into the
 * subclasses' reposition, tableScrolled and tableEndedDragging.
 */
#include "ui/RefreshComponent.h"

#include "ui/Font.h"
#include "ui/TableView.h"

#include <QEvent>
#include <QLabel>

RefreshComponent::RefreshComponent(TableView *tableView, std::function<void()> refreshing)
    : QWidget(tableView->viewport())
    , m_table(tableView)
    , m_refreshing(std::move(refreshing))
    , m_label(new QLabel(this))
{
    m_label->setFont(Font::boldSystem(14));
    m_label->setAlignment(Qt::AlignCenter);
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::WindowText, textColor());
    m_label->setPalette(pal);
    tableView->viewport()->installEventFilter(this);
    connect(tableView, &TableView::didScroll, this, [this]() { tableScrolled(); });
    connect(tableView, &TableView::didEndDragging, this, [this]() { tableEndedDragging(); });
}

bool RefreshComponent::eventFilter(QObject *watched, QEvent *event)
{
    // Every resize of the watched viewport moves the component, and the event is still passed on.
    if (event->type() == QEvent::Resize)
        reposition();
    return QWidget::eventFilter(watched, event);
}
