/*
 * Builds the app's four tabs: the station map, charging, service and mine screens, each the root
 * of its own MyNavgation. Each tab item gets a title and a pair of normal and selected image
 * names. It then styles the tab bar, installs the controllers and selects the first tab.
 */
#include "app/MyTabBarController.h"

#include "account/UserCenterViewController.h"
#include "app/MyNavgation.h"
#include "app/ServeViewController.h"
#include "charging/ChongdianViewController.h"
#include "stations/ChargingViewController.h"
#include "ui/Font.h"

MyTabBarController::MyTabBarController(QWidget *parent)
    : TabBarController(parent)
{
    loadViewIfNeeded();
}

void MyTabBarController::viewDidLoad()
{
    setBackgroundColor(Qt::white);

    auto *map = new ChargingViewController;
    map->setTitle(QStringLiteral("Ampora"));
    auto *charging = new ChongdianViewController;
    auto *mine = new UserCenterViewController;
    mine->setTitle(QStringLiteral("我的"));
    auto *serve = new ServeViewController;
    serve->setTitle(QStringLiteral("服务"));

    struct Tab {
        ViewController *screen;
        const char *title;
        const char *image;
        const char *selectedImage;
    };
    // Order here is the tab order, so index 0, the map, is the tab selected at the end.
    const Tab tabs[] = {
        {map, "查找", "tab_shouye", "tab_shouye1"},
        {charging, "充电", "tab_faxian", "tab_faxian1"},
        {serve, "服务", "sev", "sev1s"},
        {mine, "我的", "tab_wode", "tab_wode1"},
    };
    QList<ViewController *> navigations;
    for (const Tab &tab : tabs) {
        auto *nav = new MyNavgation(tab.screen);
        // Titles are Chinese and decoded from UTF-8; image names are plain ASCII, so reading them
        // as Latin-1 leaves them unchanged.
        nav->tabBarItem() = TabBarItem{QString::fromUtf8(tab.title), QString::fromLatin1(tab.image),
                                       QString::fromLatin1(tab.selectedImage)};
        navigations << nav;
    }
    tabBar()->setTitleFont(Font::boldSystem(12));
    tabBar()->setTintColors(QColor(0x8E, 0x8E, 0x93), QColor(0xFF, 0x95, 0x00));
    tabBar()->setBackgroundColor(Qt::white);
    setViewControllers(navigations);
    setSelectedIndex(0);
}
