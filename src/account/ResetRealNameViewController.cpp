/*
 * Sets up the reset page: a title, a grey background and a back button that pops the page. The
 * bottom bar is hidden while it is pushed.
 */
#include "account/ResetRealNameViewController.h"

#include "ui/NavigationController.h"

ResetRealNameViewController::ResetRealNameViewController(QWidget *parent)
    : ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

void ResetRealNameViewController::viewDidLoad()
{
    setTitle(QStringLiteral("重置实名制设置"));
    setBackgroundColor(QColor(0xEF, 0xEF, 0xF4));
    navigationItem()->setLeftBarButtonItem(
        BarButton::withImage(QStringLiteral("top_btn_ic_back.png"), QSize(23, 23), [this] {
            // With no navigation controller the back button does nothing.
            if (NavigationController *nav = navigationController())
                nav->popViewController(true);
        }));
}
