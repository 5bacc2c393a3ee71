/*
 * Tests the mine tab's settings and about pages through a MineTabSession created fresh for each
 * test. It checks that both pages hide the tab bar and that the settings rows navigate or toast
 * without backend calls. It also checks that the about rows open named screens, covers the
 * customer-service call's confirmation and dial, and checks the share content. The service number
 * comes from the AMPORA_SERVICE_PHONE environment variable; the harness's system and share fakes
 * record opened URLs and share requests for the checks.
 */
#include "account/NewConcerningViewController.h"
#include "app/KvSimpleManager.h"
#include "support/AppHarness.h"
#include "support/MineTabSession.h"
#include "ui/TabBarController.h"

#include <QtTest>

class TestSettings : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<MineTabSession> s;
    // h and d go through s, so they are only usable between init and cleanup.
    AppHarness &h() { return s->harness(); }
    Driver &d() { return h().driver(); }
    bool tabBarHidden() { return d().topScreen()->tabBarController()->isTabBarHidden(); }

    // Opens one row from the mine tab. A failed check returns only from this helper, not from the
    // test.
    void open(const QString &row, const QString &title)
    {
        QVERIFY(s->open({ row }));
        QCOMPARE(d().navigationTitle(), title);
    }

private Q_SLOTS:
    void init() { s = std::make_unique<MineTabSession>(); }
    void cleanup()
    {
        // Unset here as well, since a failed check returns early from a test and would skip its
        // own unset, leaving the number set for the next test.
        qunsetenv("AMPORA_SERVICE_PHONE");
        s.reset();
    }

    void pagesHideTheTabBarWhileShown_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("title");
        QTest::newRow("settings") << "设置"
                                  << "设置";
        QTest::newRow("about") << "关于"
                               << "关于";
    }
    void pagesHideTheTabBarWhileShown()
    {
        QFETCH(QString, row);
        QFETCH(QString, title);
        open(row, title);
        QVERIFY(tabBarHidden());
        // The back button is found by its image name; returning to the mine page must show the tab
        // bar again.
        QVERIFY(d().tap("top_btn_ic_back.png"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("我的"));
        QVERIFY(!tabBarHidden());
    }

    void settingsRows_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("toast");
        // Both password rows open their pages with no toast, while the messages row stays on the
        // settings page and toasts; an empty toast column means no toast.
        QTest::newRow("login password") << "修改密码"
                                        << "修改密码"
                                        << "";
        QTest::newRow("pay password") << "支付密码"
                                      << "支付密码设置"
                                      << "";
        QTest::newRow("messages") << "消息设置"
                                  << "设置"
                                  << "正在建设中";
    }
    void settingsRows()
    {
        QFETCH(QString, row);
        QFETCH(QString, title);
        QFETCH(QString, toast);
        open("设置", "设置");
        QVERIFY(d().isVisible("修改密码") && d().isVisible("支付密码") && d().isVisible("消息设置"));
        QVERIFY(d().tap(row));
        QCOMPARE(d().navigationTitle(), title);
        QCOMPARE(d().toast(), toast);
        // No settings row sends any backend request, on any endpoint.
        QVERIFY(h().backend().requests().isEmpty());
    }

    void aboutRowsOpenTheirPages_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("screen");
        QTest::newRow("questions") << "常见问题"
                                   << "常见问题"
                                   << "ConcerningViewController";
        // The feedback row's page title differs from the row's own label.
        QTest::newRow("feedback") << "反馈意见"
                                  << "问题反馈"
                                  << "SuggestionViewController";
        QTest::newRow("corrections") << "纠错信息"
                                     << "纠错信息"
                                     << "InquireCorrectionViewController";
    }
    void aboutRowsOpenTheirPages()
    {
        QFETCH(QString, row);
        QFETCH(QString, title);
        QFETCH(QString, screen);
        open("关于", "关于");
        QVERIFY(d().tap(row));
        QCOMPARE(d().navigationTitle(), title);
        // The screen's class name is checked too, so a page with the right title but the wrong
        // class fails.
        QCOMPARE(d().topScreenName(), screen);
        QVERIFY(d().tap("top_btn_ic_back.png"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("关于"));
    }

    // The dialler gets the number exactly as configured; a call that nothing takes says so.
    void serviceCallAsksFirst_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("dialled");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("toast");
        // Cancel opens nothing; confirm opens a tel: URL with the number as configured, dashes
        // kept; when the system fake refuses the URL, the cannot-dial toast appears.
        QTest::newRow("cancel") << "10086"
                                << "取消" << true << ""
                                << "";
        QTest::newRow("digits") << "10086"
                                << "确定" << true << "tel:10086"
                                << "";
        QTest::newRow("dashes") << "400-000-0000"
                                << "确定" << true << "tel:400-000-0000"
                                << "";
        QTest::newRow("nothing dials") << "10086"
                                       << "确定" << false << "tel:10086"
                                       << "无法拨打电话";
    }
    void serviceCallAsksFirst()
    {
        QFETCH(QString, number);
        QFETCH(QString, button);
        QFETCH(bool, dialled);
        QFETCH(QString, address);
        QFETCH(QString, toast);
        qputenv("AMPORA_SERVICE_PHONE", number.toUtf8());
        // setAnswer decides whether the system fake accepts the URL it is asked to open.
        h().system().setAnswer(dialled);
        open("关于", "关于");
        QVERIFY(d().tap("联系客服"));
        const auto alert = d().alert();
        QVERIFY(alert);
        QCOMPARE(alert->title, QStringLiteral("提示"));
        QCOMPARE(alert->message, QStringLiteral("是否拨打客服电话") + number);
        QCOMPARE(alert->buttons, (QStringList { "取消", "确定" }));
        // Nothing is dialled before the alert is answered.
        QVERIFY(h().system().urls().isEmpty());
        QVERIFY(d().tapAlertButton(button));
        QStringList opened;
        // Encoded URLs are compared as text, so any rewriting of the number would show up.
        for (const QUrl &url : h().system().urls())
            opened << QString::fromLatin1(url.toEncoded());
        QCOMPARE(opened, address.isEmpty() ? QStringList {} : QStringList { address });
        QCOMPARE(d().toast(), toast);
        // The alert is gone after either button, and the about page stays on top.
        QCOMPARE(d().alertCount(), 0);
        QCOMPARE(d().navigationTitle(), QStringLiteral("关于"));
    }

    void serviceCallWithoutNumberSaysSo()
    {
        // An empty value counts as no number: no alert, a toast and nothing dialled.
        qputenv("AMPORA_SERVICE_PHONE", "");
        open("关于", "关于");
        QVERIFY(d().tap("联系客服"));
        // Unset right after the tap, so a failing check below cannot leave the empty value in
        // place.
        qunsetenv("AMPORA_SERVICE_PHONE");
        QCOMPARE(d().toast(), QStringLiteral("未配置客服电话"));
        QCOMPARE(d().alertCount(), 0);
        QVERIFY(h().system().urls().isEmpty());
        QCOMPARE(d().navigationTitle(), QStringLiteral("关于"));
    }

    void shareCarriesTheDownloadAddress()
    {
        open("关于", "关于");
        QVERIFY(d().tap("推荐分享"));
        // Exactly one share request is made, with the download text, no image, and the about
        // screen as the view it is shown over.
        const auto contents = h().share().contents();
        QCOMPARE(contents.size(), 1);
        QCOMPARE(contents.first().text,
            QStringLiteral(
                "Ampora随身行，爱车随心充，首次下载即送50积分哦，快来下载吧！#下载地址http://example.cn/app#"));
        QVERIFY(contents.first().imageName.isEmpty());
        QCOMPARE(h().share().lastOver(), d().topScreen());
        // Whatever the share comes to, nothing is reported.
        QVERIFY(h().share().choose(ShareService::Platform::SMS, ShareService::State::Fail));
        QCOMPARE(d().toast(), QString());
        QCOMPARE(d().alertCount(), 0);
        QCOMPARE(d().navigationTitle(), QStringLiteral("关于"));
    }
};

// QTEST_MAIN supplies main(), and the moc include serves the Q_OBJECT class defined in this file.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
