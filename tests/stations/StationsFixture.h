#pragma once

// What the station page tests share: the app on the fakes, logged in or not, with the map tab on screen.

#include "app/AppDelegate.h"
#include "app/KvSimpleManager.h"
#include "app/TqTools.h"
#include "foundation/UserDefaults.h"
#include "stations/ChargingViewController.h"
#include "support/AppHarness.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"
#include "ui/Window.h"

#include <QJsonArray>
#include <QLabel>
#include <QTest>
#include <memory>

namespace StationsFixture {

inline QJsonObject account()
{
    return QJsonObject{{"mobile", "13800138000"}, {"consNo", "9000138000"}, {"consId", "10001"},
                       {"consName", "张三"}, {"isRealname", "0"}, {"appPopularizeUrl", "http://a.example/app"}};
}

inline QJsonObject station(const QString &name, const QString &direct = "2", const QString &alternating = "4")
{
    return QJsonObject{{"stakeName", name}, {"latitude", "39.99"}, {"longitude", "116.48"}, {"isthird", "0"},
                       {"chargeStatus", "1"}, {"directPile", direct}, {"alternatingPile", alternating},
                       {"stakeAddr", "北京市朝阳区望京街10号"}, {"openingHour", "00:00-24:00"},
                       {"feesStandard", "免费"}, {"parkingPlace", "地下"}, {"chargeServiceFees", "1.2元/度"},
                       {"equipNo", "1101000001"}, {"isGs", "0"}};
}

// Launches twice (the first launch shows the guide pages); with login, the stored credentials log in silently.
inline ChargingViewController *launch(AppHarness &h, bool loggedIn, QJsonObject user = account())
{
    if (loggedIn)
        h.backend().setDefault("login", BackendFake::ok(user));
    h.launch();
    if (loggedIn) {
        UserDefaults::standard()->set("islogin", "1");
        UserDefaults::standard()->set("username", user.value("mobile").toString());
        h.credentials().save("userpwd", "secret12", nullptr);
    }
    h.relaunch();
    if (loggedIn)
        h.driver().waitFor([] { return KvSimpleManager::sharedInstance()->isLogin; });
    auto *map = h.app().window()->findChild<ChargingViewController *>();
    h.driver().advance(0);
    h.backend().clear();
    return map;
}

inline void push(ChargingViewController *map, ViewController *page)
{
    map->navigationController()->pushViewController(page, false);
}

// Waits until a request for the method arrived and gives the last one.
inline BackendFake::RecordedRequest waitFor(AppHarness &h, const QString &method, int count = 1)
{
    h.driver().waitFor([&] { return h.backend().requestsFor(method).size() >= count; });
    const auto list = h.backend().requestsFor(method);
    return list.isEmpty() ? BackendFake::RecordedRequest{} : list.last();
}

// Lets replies arrive and the activity view, toasts and animations settle on the manual clock.
inline void settle(AppHarness &h, int ms = 100)
{
    h.driver().waitFor([] { return false; }, 50);
    h.driver().advance(ms);
}

// A finger drag across the window, as the table sees a swipe.
inline void drag(QWidget *window, QPoint from, QPoint to, int steps = 6)
{
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, from);
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(window->windowHandle(), from + (to - from) * i / steps);
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, to);
}

inline QPoint rowCentre(TableView *table, const IndexPath &path)
{
    const QRect r = table->rectForRow(path).translated(0, -table->contentOffset().y());
    return table->viewport()->mapTo(table->window(), r.center());
}

inline QString labelText(QWidget *w)
{
    auto *l = qobject_cast<QLabel *>(w);
    return l ? l->text() : QString();
}

} // namespace StationsFixture
