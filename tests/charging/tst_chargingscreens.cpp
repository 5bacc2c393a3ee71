// Every charging page in the window: no fixed text cut off, nothing pushed off the page. With
// AMPORA_SCREENSHOT_DIR set (and a real display) each page is also saved as a PNG to look at.
#include "LoggedIn.h"

#include "app/AppDelegate.h"
#include "charging/AppointmentViewController.h"
#include "charging/PlanOrderViewController.h"
#include "charging/ScanAllListViewController.h"
#include "support/FakeQrScanner.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"

#include <QDir>
#include <QJsonArray>
#include <QLabel>

// One test walks a logged-in user through the charging tab, code purchase, code records, the
// scanner with its success and failure pages, and the appointment and plan-order pages, checking
// each page with look(). init() gives the backend canned replies for every request this walk
// makes.
class TestChargingScreens : public QObject {
    Q_OBJECT
private:
    // Built in init() and dropped in cleanup(), so each test gets a fresh app and backend.
    std::unique_ptr<AppHarness> h;
    Driver &d() { return h->driver(); }

    // Every shown label on the top page fits its text and lies within the window.
    void look(const QString &name)
    {
        // The first advance runs, then real events are pumped for 100 ms under a condition that
        // never holds, then there is a second advance. This lets pushes, replies and layouts
        // settle before any label is measured.
        d().advance(600);
        d().waitFor([] { return false; }, 100);
        d().advance(600);
        // A screenshot is taken only when the variable is set, and a failed save fails the test.
        const QString dir = qEnvironmentVariable("AMPORA_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            QVERIFY(d().screenshot(dir + "/" + name + ".png"));
        }
        ViewController *top = d().topScreen();
        const QRect window = h->app().window()->rect();
        // Hidden, empty and word-wrapped labels are skipped, because a wrapping label's
        // single-line advance can exceed its width without anything being cut.
        for (QLabel *label : top->findChildren<QLabel *>()) {
            if (!label->isVisibleTo(top) || label->text().isEmpty() || label->wordWrap())
                continue;
            const QString what = name + ": " + label->text();
            // The one-pixel slack allows for rounding: a label 100 wide passes with text advancing
            // 101 and fails at 102.
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width() + 1, qPrintable(what));
            // The label's top-left is mapped into window coordinates, so labels nested in
            // scrollers and cells are judged against the whole window rect.
            const QRect inWindow(label->mapTo(h->app().window(), QPoint(0, 0)), label->size());
            QVERIFY2(window.contains(inWindow), qPrintable(what));
        }
    }

private Q_SLOTS:
    void init()
    {
        // The fake scanner is installed before the harness is built and removed only after the
        // harness is destroyed in cleanup().
        FakeQrScanner::install(true, true);
        h = std::make_unique<AppHarness>();
        // Three stations with long names and addresses feed the recent-stations list. Below them,
        // two records, one with typeCode 4 and one with typeCode 1, feed the records list.
        QJsonArray stations;
        for (int i = 0; i < 3; ++i)
            stations << QJsonObject{{"stakeName", QString("望京充电站%1号").arg(i)}, {"stakeAddr", "北京市朝阳区望京街13号"},
                                    {"latitude", "39.99"}, {"longitude", "116.48"},
                                    {"orderStartTime", "2026-12-10 08:12:30"}};
        h->backend().setDefault("queryCommonStation", BackendFake::ok(stations));
        QJsonArray records{QJsonObject{{"typeCode", "4"}, {"verifyCode", "83920417"}, {"obtainFrom", "02"},
                                       {"updateTime", "2026-12-05 09:01:44"}, {"rcvAmt", "20.00"},
                                       {"stakeAddr", "北京市朝阳区酒仙桥路10号酒仙桥充电站1号桩"}, {"measureModel", "2"},
                                       {"expireTime", "2027-03-05 23:59:59"}, {"tradMoney", "18.60"},
                                       {"refundMoney", "1.40"}},
                           QJsonObject{{"typeCode", "1"}, {"verifyCode", "6100000000012345"}, {"obtainFrom", "01"},
                                       {"updateTime", "2026-12-09 18:20:11"}, {"rcvAmt", "23.50"},
                                       {"stakeAddr", "北京市朝阳区望京街13号"}, {"measureModel", "1"}}};
        h->backend().setDefault("querySpreChargeInfo", BackendFake::ok(records));
        // One code order for each of the states 01, 02 and 03.
        QJsonArray orders;
        for (const char *state : {"01", "02", "03"})
            orders << QJsonObject{{"isEffect", state}, {"verifyCode", "51730284"}, {"rcvAmt", "30.00"},
                                  {"updateTime", "2026-12-11 10:15:00"}, {"expireTime", "2027-03-11 23:59:59"},
                                  {"obtainFrom", "02"}, {"measureModel", "02"}, {"stakeAddr", "北京市朝阳区酒仙桥路10号"},
                                  {"rcvTime", "2026-12-12 08:30:12"}, {"tradMoney", "18.60"}, {"refundMoney", "1.40"}};
        h->backend().setDefault("queryChargeCodeOrderInfo", BackendFake::ok(orders));
        // Two scan records with codeStatus 0 and 2. The second has no stakeAddr, so a row without
        // an address is drawn too.
        h->backend().setDefault("queryMarkVerifyList",
                                BackendFake::ok(QJsonArray{QJsonObject{{"codeStatus", "0"}, {"checkCode", "482913"},
                                                                       {"forwardMoney", 30}, {"operTime", "1765584000000"},
                                                                       {"stakeAddr", "北京市朝阳区望京街13号望京充电站"},
                                                                       {"equipNo", "1101000001"}},
                                                           QJsonObject{{"codeStatus", "2"}, {"checkCode", "105377"},
                                                                       {"forwardMoney", 20}, {"operTime", "1762560000000"},
                                                                       {"equipNo", "1101000002"}}}));
        h->backend().setDefault("getTokenStr", BackendFake::ok(QJsonArray{QJsonObject{{"token", "t"}}}));
        // The purchase reply and the scan-charge reply that the purchase and scan flows below go
        // through.
        h->backend().setDefault("insertPrechargeOrder",
                                BackendFake::ok(QJsonObject{{"verifyCode", "61234567"}, {"balance", "70.00"}}));
        h->backend().setDefault("quickMarkVerifyCharge",
                                BackendFake::ok(QJsonObject{{"markVerifyType", "1"}, {"amountNo", "30.00"},
                                                            {"checkCode", "482913"}, {"equipNo", "1101000001"},
                                                            {"failReason", ""}, {"forwardMoney", 30}, {"gunNo", "2"},
                                                            {"operTime", "2026-12-13 12:00:00"},
                                                            {"tradeFlowNo", "T20261213120000001"}}));
    }
    void cleanup()
    {
        h.reset();
        FakeQrScanner::uninstall();
    }

    void everyPage()
    {
        launchLoggedIn(*h);
        QVERIFY(d().tap("充电"));
        // Waiting for the records request makes sure the tab has begun loading before the first
        // look.
        QVERIFY(d().waitFor([&] { return h->backend().requestsFor("querySpreChargeInfo").size() == 1; }));
        look("tab-closed");
        // Each header toggles its list. The second tap on 近期充电点 closes the stations before the
        // records are opened.
        QVERIFY(d().tap("近期充电点"));
        look("tab-stations");
        QVERIFY(d().tap("近期充电点"));
        QVERIFY(d().tap("充电记录查询"));
        look("tab-records");

        // The purchase flow: amount 30, the account balance as the way to pay, then the password
        // sheet. Its WritePayTF gets six digits before submitButton is tapped.
        QVERIFY(d().tap("预购充电码"));
        QVERIFY(d().tap("30"));
        QVERIFY(d().tap("账户余额"));
        look("purchase");
        QVERIFY(d().tap("确认付款"));
        d().advance(200);
        QVERIFY(d().waitFor([&] { return d().isVisible("WritePayTF"); }));
        QVERIFY(d().type("WritePayTF", "123456"));
        look("purchase-password");
        QVERIFY(d().tap("submitButton"));
        QVERIFY(d().waitFor([&] { return d().topScreenName() == "PayResultViewController"; }));
        look("purchase-result");
        QVERIFY(d().tap("top_btn_ic_list.png"));
        // The test waits for the request count to reach 6 instead of sleeping, so the records page
        // has sent its requests before look().
        QVERIFY(d().waitFor([&] { return h->backend().requestsFor("queryChargeCodeOrderInfo").size() == 6; }));
        look("code-records-all");
        // Each filter tab gets its own screenshot name, for example code-records-未充电.
        for (const char *tab : {"未充电", "已充电", "已过期"}) {
            QVERIFY(d().tap(tab));
            look(QString("code-records-%1").arg(tab));
        }
        // Popping to the root without animation returns to the charging tab for the next flow.
        d().topScreen()->navigationController()->popToRootViewController(false);

        QVERIFY(d().tap("扫码充电"));
        look("scanner");
        QVERIFY(d().tap("top_btn_ic_list.png"));
        // As with the code records, the test waits on a request count before looking.
        QVERIFY(d().waitFor([&] { return h->backend().requestsFor("queryMarkVerifyList").size() == 4; }));
        look("scan-records");
        // The tab titles carry two spaces either side and are drawn whole, not cut to "全…".
        auto ink = [](QWidget *w) {
            const QImage shot = w->grab().toImage();
            int n = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    n += qGray(shot.pixel(x, y)) < 140 ? 1 : 0;
            return n;
        };
        // The spaced title is compared with a bare 全部 button of the same font, colour and size. A
        // title cut short draws less ink than the whole word. The 9/10 factor leaves room for
        // antialiasing: 200 dark pixels in the bare button need at least 180 in the spaced one.
        auto *spaced = qobject_cast<Button *>(d().find("  全部  "));
        QVERIFY(spaced);
        Button bare(QStringLiteral("全部"));
        bare.setTitleFont(spaced->titleFont(Button::State::Normal));
        bare.setTitleColor(spaced->titleColor(Button::State::Normal));
        bare.resize(spaced->size());
        QVERIFY(ink(spaced) >= ink(&bare) * 9 / 10);
        // State colours are painted, not only set: the expired state shows in red.
        for (QLabel *l : d().topScreen()->findChildren<QLabel *>("useTypeLable")) {
            if (l->text() != QStringLiteral("过期") || !l->isVisible())
                continue;
            const QImage shot = l->grab().toImage();
            int red = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    red += shot.pixelColor(x, y).red() > 150 && shot.pixelColor(x, y).green() < 100 ? 1 : 0;
            QVERIFY(red > 0);
        }
        QVERIFY(d().tap("  过期  "));
        look("scan-records-expired");
        QVERIFY(d().tap("top_btn_ic_back.png"));
        d().advance(500);
        // The payload goes to the most recently created fake scanner. With the
        // quickMarkVerifyCharge reply set in init(), the scan ends on ScanOverViewController.
        QVERIFY(FakeQrScanner::last()->deliver({"AMPORA:PILE:1101000001:2"}));
        QVERIFY(d().waitFor([&] { return d().topScreenName() == "ScanOverViewController"; }));
        look("scan-success");
        d().topScreen()->navigationController()->popToRootViewController(false);
        // The reply is replaced by a bare result of 0 with none of init()'s fields. After that,
        // the scan of x ends on NotScanChargeViewController.
        h->backend().setDefault("quickMarkVerifyCharge", BackendFake::json(QJsonObject{{"result", "0"}}));
        QVERIFY(d().tap("扫码充电"));
        d().advance(500);
        QVERIFY(FakeQrScanner::last()->deliver({"x"}));
        QVERIFY(d().waitFor([&] { return d().topScreenName() == "NotScanChargeViewController"; }));
        look("scan-failure");
        d().topScreen()->navigationController()->popToRootViewController(false);

        // The appointment and plan-order pages are pushed directly rather than reached by taps.
        d().topScreen()->navigationController()->pushViewController(new AppointmentViewController, false);
        look("appointment");
        d().topScreen()->navigationController()->popToRootViewController(false);
        auto *plan = new PlanOrderViewController;
        d().topScreen()->navigationController()->pushViewController(plan, false);
        look("plan-order");
    }
};

QTEST_MAIN(TestChargingScreens)
#include "tst_chargingscreens.moc"
