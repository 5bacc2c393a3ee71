/*
 * Back-button and pop helpers for pushed account pages; the button's tap goes through pop().
 */
#include "account/AccountPage.h"

#include "ui/NavigationController.h"
#include "ui/ViewController.h"

#include <QPointer>

void AccountPage::addBackButton(ViewController *page)
{
    // Guarded, so a tap that arrives after the page is deleted does nothing.
    QPointer<ViewController> guard(page);
    page->navigationItem()->setLeftBarButtonItem(
        BarButton::withImage(QStringLiteral("top_btn_ic_back.png"), QSize(23, 23), [guard]() {
            if (guard)
                pop(guard);
        }));
}

void AccountPage::pop(ViewController *page)
{
    if (NavigationController *nav = page->navigationController())
        nav->popViewController(true);
}
