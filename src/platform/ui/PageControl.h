#pragma once

#include <QColor>
#include <QWidget>

class ScrollView;

// A row of dots, one per page, the current one highlighted. A tap to the right or left of the
// current dot asks for the next or previous page.
class PageControl : public QWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);

    int numberOfPages() const { return m_pages; }
    void setNumberOfPages(int pages);
    int currentPage() const { return m_current; }
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return m_hidesForSinglePage; }
    void setHidesForSinglePage(bool hides);
    QColor pageIndicatorTintColor() const { return m_tint; }
    void setPageIndicatorTintColor(const QColor &color);
    QColor currentPageIndicatorTintColor() const { return m_currentTint; }
    void setCurrentPageIndicatorTintColor(const QColor &color);

    // Keeps the dots on the scroll view's page, and turns its pages on a tap.
    void follow(ScrollView *scrollView);

    QRect dotRect(int index) const;
    QSize sizeHint() const override;

    static constexpr int kDot = 7;
    static constexpr int kSpacing = 9;

Q_SIGNALS:
    // The page asked for by a tap.
    void valueChanged(int page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_pages = 0;
    int m_current = 0;
    bool m_hidesForSinglePage = false;
    bool m_pressed = false;
    QColor m_tint { 255, 255, 255, 90 };
    QColor m_currentTint { Qt::white };
};
