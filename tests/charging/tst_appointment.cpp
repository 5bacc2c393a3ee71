/*
 * Checks three parts of the appointment screens, each with its own Window, ManualClock and Driver,
 * so nothing carries over between tests. Pushing AppointmentViewController inside a tab bar hides
 * the bar until its back button pops it. PlanOrderTopView lays out four equal buttons with an
 * underline that moves and recolours when a button is selected. PlanOrderViewController's
 * horizontal scroller snaps a partial swipe to the nearest page and follows taps on the top bar.
 */
#include "charging/AppointmentViewController.h"
#include "charging/PlanOrderTopView.h"
#include "charging/PlanOrderViewController.h"
#include "support/Driver.h"
#include "support/ManualClock.h"
#include "ui/Animations.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/ScrollView.h"
#include "ui/TabBarController.h"
#include "ui/Window.h"

#include <QtTest>

class TestAppointment : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Set before every test so pushes, pops and the underline's move run without animation.
    void init() { Animations::setInstant(true); }

    void appointmentHidesTheTabBarWhileShown()
    {
        ManualClock clock;
        Window window;
        auto *root = new ViewController;
        root->setTitle("root");
        auto *nav = new NavigationController(root);
        auto *tabs = new TabBarController;
        tabs->setViewControllers({nav});
        window.setRootViewController(tabs);
        Driver driver(&window, &clock);
        nav->pushViewController(new AppointmentViewController, false);
        driver.advance(500);
        QCOMPARE(driver.navigationTitle(), QStringLiteral("预约"));
        QVERIFY(tabs->isTabBarHidden());
        QVERIFY(driver.tap("top_btn_ic_back.png"));
        driver.advance(500);
        QCOMPARE(driver.navigationTitle(), QStringLiteral("root"));
        QVERIFY(!tabs->isTabBarHidden());
    }

    void topBarButtonsAndLine()
    {
        // With the bar kWidth wide, each of the four buttons is kWidth/4 wide and 45 high, which
        // leaves 3 of the 48 pixels for the underline at y 45. The line is inset 10 on each side,
        // so it is kWidth/4 - 20 wide. Selecting button 2 moves it to x = 2*kWidth/4 + 10.
        PlanOrderTopView bar(QRect(0, 0, Window::kWidth, 48));
        QCOMPARE(bar._btnArr.size(), 4);
        QCOMPARE(bar._btnArr[1]->geometry(), QRect(Window::kWidth / 4, 0, Window::kWidth / 4, 45));
        QCOMPARE(bar.lineView->geometry(), QRect(10, 45, Window::kWidth / 4 - 20, 3));
        bar.btnDown(bar._btnArr[2]);
        QCOMPARE(bar.lineView->geometry(), QRect(2 * Window::kWidth / 4 + 10, 45, Window::kWidth / 4 - 20, 3));
        // The selected button takes 0x5588D7 and the others 0x777777.
        QCOMPARE(bar._btnArr[2]->currentTitleColor(), QColor(0x55, 0x88, 0xD7));
        QCOMPARE(bar._btnArr[0]->currentTitleColor(), QColor(0x77, 0x77, 0x77));
    }

    void swipeShortOfAPageSelectsIt()
    {
        ManualClock clock;
        Window window;
        auto *page = new PlanOrderViewController;
        window.setRootViewController(page);
        Driver driver(&window, &clock);
        const int W = Window::kWidth;
        // Content is four pages, each one window wide. An offset of W - 20 stops 20 pixels short
        // of page 1. Ending deceleration snaps it to W, the nearest page, and selects button 1.
        // Tapping 已过期 then scrolls to page 3.
        QCOMPARE(page->backScore()->contentSize().width(), 4 * W);
        page->backScore()->setContentOffset(QPoint(W - 20, 0));
        page->scrollViewDidEndDecelerating();
        driver.advance(500);
        QCOMPARE(page->backScore()->contentOffset().x(), W);
        QCOMPARE(page->planTopView()->_btnArr[1]->currentTitleColor(), QColor(0x55, 0x88, 0xD7));
        QVERIFY(driver.tap("已过期"));
        driver.advance(500);
        QCOMPARE(page->backScore()->contentOffset().x(), 3 * W);
    }
};

QTEST_MAIN(TestAppointment)
#include "tst_appointment.moc"
