#pragma once

#include "foundation/Scheduler.h"
#include "ui/ViewController.h"

#include <QPointer>

class Button;
class QScrollArea;

// Pages under a strip of titles that scrolls sideways when they do not fit, with a line under the
// current title. Tapping a title shows its page. Every page is loaded when it is added, so a page that
// asks for its data in viewDidLoad asks at once.
class TabContainer : public ViewController {
    Q_OBJECT
public:
    explicit TabContainer(QWidget *parent = nullptr);

    // The first page added becomes the current one. Returns the page's index.
    int addPage(const QString &title, ViewController *page);
    int count() const { return int(m_pages.size()); }
    ViewController *page(int index) const;
    ViewController *currentPage() const { return page(m_current); }
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    QList<Button *> titleButtons() const { return m_buttons; }

    void setTitleColors(const QColor &normal, const QColor &selected);
    void setTitleFont(const QFont &font);
    void setIndicatorColor(const QColor &color);
    void setTabBarBackgroundColor(const QColor &color);
    void setSeparatorColor(const QColor &color);
    void setTabBarHeight(int height);
    int tabBarHeight() const { return m_barHeight; }

Q_SIGNALS:
    void currentChanged(int index);

protected:
    QList<ViewController *> appearanceChildren() const override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutAll();
    void layoutBar();
    QRect indicatorRect(int index) const;
    void moveIndicator(bool animated);
    void scrollToTitle(int index);

    QScrollArea *m_bar;
    View *m_strip;
    View *m_indicator;
    View *m_separator;
    QList<Button *> m_buttons;
    QList<QPointer<ViewController>> m_pages;
    int m_current = -1;
    int m_barHeight = 40;
    QColor m_normal = QColor(0x66, 0x66, 0x66);
    QColor m_selected = QColor(0x1C, 0x5D, 0x9F);
    QFont m_font;
    Scheduler::TimerId m_indicatorAnimation = 0;
};
