/*
 * Holds the helpers that the charging pages share: a toast through the shared message view,
 * 23-point image buttons on the left and right of a page's navigation item, a pop to the root of
 * the page's own stack, and labels built with a font size, text colour and optional object name.
 */
#include "charging/ChargingPage.h"

#include "app/PmMessageView.h"
#include "ui/Font.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/ViewController.h"

#include <QLabel>

namespace ChargingPage {

void toast(const QString &text)
{
    PmMessageView::sharedInstance()->showMessage(text, true);
}

void setBackButton(ViewController *page, std::function<void()> action)
{
    page->navigationItem()->setLeftBarButtonItem(
        BarButton::withImage(QStringLiteral("top_btn_ic_back.png"), QSize(23, 23), std::move(action)));
}

void setListButton(ViewController *page, std::function<void()> action)
{
    page->navigationItem()->setRightBarButtonItem(
        BarButton::withImage(QStringLiteral("top_btn_ic_list.png"), QSize(23, 23), std::move(action)));
}

void popToRoot(ViewController *page)
{
    // A page with no navigation controller is left as it is.
    if (NavigationController *nav = page->navigationController())
        nav->popToRootViewController(true);
}

void setTextColor(QLabel *label, const QColor &color)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
    // The colour goes into both the palette and a style rule written as the colour's "#rrggbb"
    // name.
    label->setStyleSheet(QStringLiteral("QLabel{color:%1;}").arg(color.name()));
}

QLabel *label(QWidget *parent, const QRect &frame, int fontSize, const QString &text, const QColor &color,
              const QString &objectName)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(frame);
    l->setFont(Font::system(fontSize));
    setTextColor(l, color);
    // An empty name leaves the label's object name unset.
    if (!objectName.isEmpty())
        l->setObjectName(objectName);
    return l;
}

} // namespace ChargingPage
