#pragma once

#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QWidget>

class DragTracker;

// A view onto a larger content area, moved by dragging or the wheel. With paging on, it comes to rest
// on whole multiples of its own size; addPage() lays pages side by side, each the size of the view.
class ScrollView : public QWidget {
    Q_OBJECT
public:
    explicit ScrollView(QWidget *parent = nullptr);
    ~ScrollView() override;

    // Put content here; it is sized to contentSize() and moved by the offset.
    QWidget *contentView() const { return m_content; }
    QSize contentSize() const { return m_contentSize; }
    void setContentSize(QSize size);
    QPoint contentOffset() const { return m_offset; }
    void setContentOffset(QPoint offset, bool animated = false);

    bool isPagingEnabled() const { return m_paging; }
    void setPagingEnabled(bool paging) { m_paging = paging; }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }

    // Adds a page to the right of the last; the view takes it.
    void addPage(QWidget *page);
    QList<QWidget *> pages() const;
    int pageCount() const;
    int currentPage() const;
    void setCurrentPage(int page, bool animated = false);

    bool isDragging() const;
    bool isDecelerating() const { return m_decelerating; }

Q_SIGNALS:
    void didScroll();
    void willBeginDragging();
    void didEndDragging(bool willDecelerate);
    void didEndDecelerating();
    void didEndScrollingAnimation();
    // The page the view came to rest on, when it differs from the last one.
    void pageChanged(int page);
    void pageCountChanged(int count);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QPoint maxOffset() const;
    QPoint clamped(QPoint offset) const;
    void setOffset(QPoint offset);
    void animateTo(QPoint target, int ms, bool decelerating);
    void stopAnimation();
    void settled();
    void layoutPages();

    bool dragShouldBegin(QPoint delta);
    void dragMoved(QPoint delta);
    void dragEnded(QPointF velocity);

    QWidget *m_content;
    QList<QPointer<QWidget>> m_pages;
    DragTracker *m_tracker;
    QSize m_contentSize;
    QPoint m_offset;
    QPoint m_dragStart;
    bool m_dragging = false;
    bool m_paging = false;
    bool m_scrollEnabled = true;
    bool m_bounces = true;
    bool m_decelerating = false;
    quint64 m_animation = 0;
    QPoint m_animationTarget;
    int m_reportedPage = 0;
    int m_wheelAccumulated = 0;
};
