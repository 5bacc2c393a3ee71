/*
 * Draws one dot per page, centred in the widget, and turns a tap beside the current dot into a
 * one-page step reported through valueChanged. follow ties it to a ScrollView both ways: the
 * view's page and page count feed the setters, and a tap scrolls the view with animation.
 */
#include "ui/PageControl.h"

#include "ui/ScrollView.h"

#include <QMouseEvent>
#include <QPainter>

PageControl::PageControl(QWidget *parent)
    : QWidget(parent)
{
}

void PageControl::setNumberOfPages(int pages)
{
    m_pages = qMax(0, pages);
    // The current page stays within 0..pages-1, and is 0 when there are no pages.
    m_current = qBound(0, m_current, qMax(0, m_pages - 1));
    update();
}

void PageControl::setCurrentPage(int page)
{
    m_current = qBound(0, page, qMax(0, m_pages - 1));
    update();
}

void PageControl::setHidesForSinglePage(bool hides)
{
    m_hidesForSinglePage = hides;
    update();
}

void PageControl::setPageIndicatorTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

void PageControl::setCurrentPageIndicatorTintColor(const QColor &color)
{
    m_currentTint = color;
    update();
}

void PageControl::follow(ScrollView *scrollView)
{
    setNumberOfPages(scrollView->pageCount());
    setCurrentPage(scrollView->currentPage());
    connect(scrollView, &ScrollView::pageChanged, this, &PageControl::setCurrentPage);
    connect(scrollView, &ScrollView::pageCountChanged, this, &PageControl::setNumberOfPages);
    connect(this, &PageControl::valueChanged, scrollView,
        [scrollView](int page) { scrollView->setCurrentPage(page, true); });
}

QRect PageControl::dotRect(int index) const
{
    // The row is centred: for 3 pages total = 3*7 + 2*9 = 39, so in a 100-wide widget dot 0 starts
    // at x 30 and dot 2 at x 62.
    const int total = m_pages * kDot + qMax(0, m_pages - 1) * kSpacing;
    const int x = (width() - total) / 2 + index * (kDot + kSpacing);
    return QRect(x, (height() - kDot) / 2, kDot, kDot);
}

QSize PageControl::sizeHint() const
{
    // Ten pixels of padding on each side of the row, at a fixed height.
    return QSize(m_pages * kDot + qMax(0, m_pages - 1) * kSpacing + 20, 37);
}

void PageControl::paintEvent(QPaintEvent *)
{
    if (m_pages == 0 || (m_pages == 1 && m_hidesForSinglePage))
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < m_pages; ++i) {
        p.setBrush(i == m_current ? m_currentTint : m_tint);
        p.drawEllipse(dotRect(i));
    }
}

void PageControl::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void PageControl::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_pressed || m_pages == 0 || !rect().contains(event->position().toPoint()))
        return;
    m_pressed = false;
    // A release right of the current dot's centre asks for the next page, anywhere else for the
    // previous one; the result is clamped, so a tap past the first or last page changes nothing.
    const int step = event->position().x() > dotRect(m_current).center().x() ? 1 : -1;
    const int page = qBound(0, m_current + step, m_pages - 1);
    if (page == m_current)
        return;
    setCurrentPage(page);
    Q_EMIT valueChanged(page);
}
