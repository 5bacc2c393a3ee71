/*
 * Lays four table pages side by side in a horizontal scroll view under a four-title bar; a bar
 * choice scrolls the view, and a finished scroll moves the bar.
 */
#include "charging/PlanOrderViewController.h"

#include "ui/ScrollView.h"
#include "ui/TableView.h"
#include "ui/Window.h"

PlanOrderViewController::PlanOrderViewController(QWidget *parent)
    : ViewController(parent)
{
}

void PlanOrderViewController::viewDidLoad()
{
    // The scrolling view of the page's layout, under the bar.
    _backScore = new ScrollView(this);
    _backScore->setGeometry(0, 48, Window::kWidth, Window::kHeight - 64 - 48);
    // createUI reads the scroll view's height and content view, so the scroll view must exist
    // first.
    createUI();
}

void PlanOrderViewController::createUI()
{
    const int W = Window::kWidth;
    _planTopView = new PlanOrderTopView(QRect(0, 0, W, 48), this);
    _planTopView->delegate = this;
    _backScore->setContentSize(QSize(4 * W, _backScore->height()));
    connect(_backScore, &ScrollView::didEndDecelerating, this, &PlanOrderViewController::scrollViewDidEndDecelerating);
    for (int i = 0; i < 4; ++i) {
        auto *table = new TableView(TableView::Style::Plain, _backScore->contentView());
        table->setGeometry(i * W, 0, W, _backScore->height());
        if (i == 0 || i == 2)
            table->setBackgroundColor(Qt::red);
    }
}

void PlanOrderViewController::selectBtnWithIndex(int index)
{
    _backScore->setContentOffset(QPoint(index * Window::kWidth, 0), true);
}

void PlanOrderViewController::scrollViewDidEndDecelerating()
{
    // Adding 30 lets an offset stopping just short of a page count as that page; e.g. if W were
    // 320, x = 300 gives 330 / 320 = 1.
    const int index = (_backScore->contentOffset().x() + 30) / Window::kWidth;
    _planTopView->changeWithIndex(index);
}
