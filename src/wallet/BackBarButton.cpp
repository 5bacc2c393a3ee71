/*
 * Installs the wallet back button. Its handler holds only a QPointer to the page, so a click after
 * the page is gone pops nothing.
 */
#include "wallet/BackBarButton.h"

#include "ui/NavigationController.h"

#include <QPointer>

void BackBarButton::install(ViewController *page)
{
    QPointer<ViewController> guard(page);
    page->navigationItem()->setLeftBarButtonItem(
        BarButton::withImage(QStringLiteral("top_btn_ic_back.png"), QSize(23, 23), [guard] {
            if (NavigationController *nav = guard ? guard->navigationController() : nullptr)
                nav->popViewController(true);
        }));
}
