/*
 * Checks the app's request layer against the harness's fake backend. It covers how arguments are
 * written into the URL and the JSON, which fields are numbers or texts, the purpose codes of
 * verification requests, and the toasts and alerts on failure. It also covers reply parsing,
 * callbacks once the caller is gone, and list pages dropping items that are not objects. Each test
 * gets a fresh AppHarness in init and loses it in cleanup. Requests go out through
 * KvRequestManager or TqHttpRequest::getURLWithParams, and the backend's recorded request (method,
 * target, params, json) is inspected afterwards, usually through lastFor.
 */
#include "app/CommonRequestManager.h"
#include "app/HttpObject.h"
#include "app/KvRequestManager.h"
#include "app/KvSimpleManager.h"
#include "app/TqHttpRequest.h"
#include "app/TqTools.h"
#include "foundation/Json.h"
#include "foundation/UserDefaults.h"
#include "net/HttpTransfer.h"
#include "net/NetworkActivity.h"
#include "support/AppHarness.h"
#include "support/FakeQrScanner.h"
#include "ui/ActivityView.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <QJsonArray>
#include <QStringEncoder>
#include <QtTest>

namespace {
// The target of each KvRequestManager request checked here starts with this path, followed by "?"
// and the query when there is one.
const QByteArray kPath = "/portal/vomiraAppServcie/rest/servcie/getAppInfo";

// A reader of a reply's bytes for the request layer: the body when it is a JSON object, counted.
int bodiesRead = 0;
// Counts every call so stationQueryReadFromBytes can tell whether the layer reached the reader at
// all. It hands back the bytes unchanged only when they parse as a JSON object. For "[1]", the
// call is still counted, but nullopt comes back and the row expects the failure callback.
std::optional<QByteArray> objectBody(const QByteArray &body)
{
    ++bodiesRead;
    const std::optional<QJsonValue> parsed = Json::parse(body);
    return parsed && parsed->isObject() ? std::optional<QByteArray>(body) : std::nullopt;
}

// Items of a list that are no objects: none of them may make a row.
const QJsonArray kNoObjects { 1, "x", QJsonValue(), true, QJsonArray { 2 } };

// Every field is a string, and the address is the name with a suffix, so each station built here
// has its own text. The nearby, favourites and recent places rows share this shape.
QJsonObject station(const QString &name)
{
    return QJsonObject { { "stakeName", name }, { "stakeAddr", name + "地址" }, { "latitude", "39.99" },
        { "longitude", "116.48" }, { "directPile", "2" }, { "alternatingPile", "4" }, { "openingHour", "00:00-24:00" },
        { "isGs", "0" }, { "stationCollectionId", "12" } };
}

// The balance is a number here, unlike the string fields of station().
QJsonObject card(const QString &number)
{
    return QJsonObject { { "cardNo", number }, { "balance", 12.5 }, { "cardStatus", "正常" }, { "cardAddr", "望京" } };
}
} // namespace

class TestRequests : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<AppHarness> h;

    // Waits until the backend has recorded at least one request for the method, then takes the
    // latest. If the wait times out, a default RecordedRequest comes back instead of reading an
    // empty list, so the comparisons on it fail cleanly.
    BackendFake::RecordedRequest lastFor(const QString &method)
    {
        h->driver().waitFor([&] { return !h->backend().requestsFor(method).isEmpty(); });
        const auto list = h->backend().requestsFor(method);
        return list.isEmpty() ? BackendFake::RecordedRequest{} : list.last();
    }

    Driver &d() { return h->driver(); }

    // The app launched again with a stored login, as a person who logged in before opens it.
    void relaunchLoggedIn()
    {
        // The default login reply, the stored flags and the saved password together let the
        // relaunch log in by itself. The wait then holds until the session reports isLogin.
        h->backend().setDefault("login",
            BackendFake::ok(QJsonObject { { "mobile", "13800138000" }, { "consNo", "9000138000" },
                { "consId", "10001" }, { "isRealname", "1" }, { "paypwdsucc", "1" } }));
        UserDefaults::standard()->set("islogin", "1");
        UserDefaults::standard()->set("username", "13800138000");
        h->credentials().save("userpwd", "secret12", nullptr);
        h->relaunch();
        QVERIFY(d().waitFor([] { return KvSimpleManager::sharedInstance()->isLogin; }));
        d().advance(0);
    }
    int asked(const QString &method) const
    {
        // A name without a leading '/' is an operation and is counted through requestsFor. A name
        // with one, such as "/v3/place/text", is a path, counted by comparing each recorded
        // request's path.
        if (!method.startsWith(u'/'))
            return int(h->backend().requestsFor(method).size());
        int n = 0;
        for (const auto &r : h->backend().requests())
            n += r.path == method.toUtf8() ? 1 : 0;
        return n;
    }
    // Waits for the page's request and its reply, then lets the page settle on the clock.
    bool answered(const QString &method)
    {
        // Both conditions are needed: a request was sent, and no network activity is left, so its
        // reply has come back. Only this wait can make the result false.
        if (!d().waitFor([&] { return asked(method) > 0 && NetworkActivity::instance()->count() == 0; }))
            return false;
        // The predicate is never true, so this simply lets events run for 50 ms before the clock
        // moves on 500 ms.
        d().waitFor([] { return false; }, 50);
        d().advance(500);
        return true;
    }
    // The rows of the lists on the screen in front, as far as they are in view.
    int rowsShown()
    {
        // A hidden table adds nothing, and a visible one adds only the rows currently in view.
        int rows = 0;
        for (TableView *table : d().topScreen()->findChildren<TableView *>())
            rows += table->isVisible() ? int(table->indexPathsForVisibleRows().size()) : 0;
        return rows;
    }
    bool says(const QString &note)
    {
        // Pages report an empty list differently, as a toast, an alert title or a text on screen,
        // so any of the three counts.
        return d().toast() == note || (d().alert() && d().alert()->title == note) || d().isVisible(note);
    }
    // Goes to the page the way a person does, from the tab the app opens on, with the list's reply in place.
    void open(const QString &page, const QString &method, const BackendFake::Reply &list)
    {
        // Each branch sets up the backend before the taps that trigger the request, because the
        // page asks as soon as it appears.
        BackendFake &backend = h->backend();
        if (page == "place search") {
            backend.route(method.toUtf8(), [list](const BackendFake::RecordedRequest &) { return list; });
            QVERIFY(d().tap("My_search"));
            QVERIFY(d().type("searchField", "望京"));
        } else if (page == "nearby" || page == "station details") {
            // The nearby and station pages need a user position. It is set directly on the shared
            // TqTools instance before the list tab is opened.
            TqTools::shanreQueltInstance()->user_lat = QStringLiteral("39.990000");
            TqTools::shanreQueltInstance()->user_lon = QStringLiteral("116.480000");
            backend.setDefault(
                "getStakeList", page == "nearby" ? list : BackendFake::ok(QJsonArray { station("望京站") }));
            QVERIFY(d().tap("My_list"));
            if (page == "station details") {
                backend.setDefault(method, list);
                QVERIFY(d().waitFor([&] { return d().isVisible("望京站"); }));
                QVERIFY(d().tap("望京站"));
            }
        } else if (page == "favourites" || page == "cards" || page == "card details" || page == "bills") {
            // card details uses the same operation twice. The queued reply answers the card list
            // with one card, and later requests for that card's details get the default, which is
            // the list under test.
            if (page == "card details")
                backend.enqueue(method, BackendFake::ok(QJsonArray { card("8860000112345678") }));
            backend.setDefault(method, list);
            QVERIFY(d().tap("我的"));
            QVERIFY(d().tap(page == "favourites" ? "我的收藏" : page == "bills" ? "我的账单" : "我的充电卡"));
            if (page == "card details") {
                QVERIFY(d().waitFor([&] { return d().isVisible("8860000112345678"); }));
                QVERIFY(d().tap("8860000112345678"));
                QCOMPARE(d().navigationTitle(), QStringLiteral("充电卡详情"));
            }
        } else {
            // The charge tab asks for these lists on its own, so both default to empty. Setting
            // the method's default afterwards lets the reply under test win when it is one of
            // them.
            for (const char *other : { "queryCommonStation", "querySpreChargeInfo" })
                backend.setDefault(other, BackendFake::ok(QJsonArray()));
            backend.setDefault(method, list);
            QVERIFY(d().tap("充电"));
            if (page == "recent places" || page == "charge records") {
                // recent places and charge records are answered by the tab's own request, so the
                // reply is awaited before the entry is tapped.
                QVERIFY(answered(method));
                QVERIFY(d().tap(page == "recent places" ? "近期充电点" : "充电记录查询"));
                return;
            }
            QVERIFY(d().tap(page == "scan records" ? "扫码充电" : "预购充电码"));
            d().advance(500);
            QVERIFY(d().tap("top_btn_ic_list.png"));
            d().advance(500);
        }
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<AppHarness>();
        // The second launch shows the tab shell.
        h->launch();
        h->relaunch();
        // The shared dataDictionary is cleared after launch so every test starts with it empty.
        TqTools::shanreQueltInstance()->dataDictionary.clear();
    }
    void cleanup()
    {
        h.reset();
        // The scanner is uninstalled after the harness is gone. Only the list test installs it,
        // and uninstalling here covers rows that failed midway.
        FakeQrScanner::uninstall();
    }

    // Every list a page shows is read the same way: an item of the reply's list that is no object makes no row,
    // among objects or alone, and a list of such items is an empty list.
    void listItemsThatAreNoObjectsMakeNoRows_data()
    {
        // Each page gets two rows: one with only non-object items, and one with its object
        // inserted among them.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QJsonObject>("item"); // the one object among them, or none
        QTest::addColumn<QString>("shown"); // a text of its row
        QTest::addColumn<QString>("empty"); // what the page says of an empty list: toast, alert or text

        const QJsonObject pile { { "equipNo", "P7" }, { "measureModel", "01" }, { "maxOutPower", "7" },
            { "maxOutVolt", "220" }, { "chargepoleStatus", "1" } };
        const QJsonObject poi { { "name", "望京SOHO" }, { "location", "116.480862,39.996505" }, { "address", "望京街" },
            { "pname", "北京市" }, { "cityname", "北京市" }, { "adname", "朝阳区" } };
        const QJsonObject transaction { { "tradeSn", "S1" }, { "measureModel", "02" }, { "tradMoney", "3.5" },
            { "alnum", "8" } };
        const QJsonObject code { { "typeCode", 4 }, { "verifyCode", "70001" }, { "obtainFrom", "01" },
            { "rcvAmt", "30" } };
        const QJsonObject scan { { "codeStatus", "0" }, { "checkCode", "482913" }, { "forwardMoney", 30 },
            { "operTime", "1765584000000" }, { "stakeAddr", "望京街13号" }, { "equipNo", "1101000001" } };
        const QJsonObject order { { "isEffect", "01" }, { "verifyCode", "V01" }, { "rcvAmt", "30.00" },
            { "updateTime", "2026-12-01 10:00" }, { "expireTime", "2027-03-01" } };
        const QJsonObject bill { { "rcvType", "动账" }, { "rcvDate", "2026-12-01 10:00:00" }, { "businessType", "01" },
            { "rcvAmt", "10" }, { "balance", "20" } };
        struct Page {
            const char *name, *method;
            QJsonObject item;
            const char *shown, *empty;
        };
        // An empty "empty" means the page's message for an empty list is not checked. For the
        // station and place pages, this holds for both rows.
        const Page pages[] = {
            { "station details", "queryByStationName", pile, "P7", "" },
            { "place search", "/v3/place/text", poi, "望京SOHO", "" },
            { "nearby", "getStakeList", station("酒仙桥站"), "酒仙桥站", "附近5公里没有充电服务点" },
            { "favourites", "queryChargeCollectionInfo", station("酒仙桥站"), "酒仙桥站", "" },
            { "cards", "queryBindingCardInfo", card("8860000187654321"), "8860000187654321", "" },
            { "card details", "queryBindingCardInfo", transaction, "3.5元", "" },
            { "recent places", "queryCommonStation", station("酒仙桥站"), "酒仙桥站", "未找到相关数据" },
            { "charge records", "querySpreChargeInfo", code, "70001", "未找到相关数据" },
            { "scan records", "queryMarkVerifyList", scan, "验证码：482913", "暂无扫描记录" },
            { "charge-code records", "queryChargeCodeOrderInfo", order, "V01", "未找到您的预购记录" },
            { "bills", "queryAccountDetails", bill, "动账", "未找到您的账单" },
        };
        for (const Page &p : pages) {
            // For example, "nearby, no objects" expects 0 rows and the nearby empty-list message,
            // while "nearby, one object among them" expects 1 row showing 酒仙桥站 and no message
            // check.
            QTest::addRow("%s, no objects", p.name) << p.name << p.method << QJsonObject() << "" << p.empty;
            QTest::addRow("%s, one object among them", p.name) << p.name << p.method << p.item << p.shown << "";
        }
    }
    void listItemsThatAreNoObjectsMakeNoRows()
    {
        QFETCH(QString, page);
        QFETCH(QString, method);
        QFETCH(QJsonObject, item);
        QFETCH(QString, shown);
        QFETCH(QString, empty);
        FakeQrScanner::install();
        relaunchLoggedIn();
        // kNoObjects has five items, so inserting at 2 puts the object third, with two non-objects
        // before it and three after it.
        QJsonArray list = kNoObjects;
        if (!item.isEmpty())
            list.insert(2, item);
        const QJsonObject reply { { "result", "1" }, { "message", "成功" }, { "data", list } };
        // A path-style method gets the place search reply shape with status, info and pois. Every
        // other method gets result, message and data.
        open(page, method,
            BackendFake::json(method.startsWith(u'/')
                    ? QJsonObject { { "status", "1" }, { "info", "OK" }, { "pois", list } }
                    : reply));
        // A QVERIFY failing inside open returns only from open, so the test stops here itself.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(answered(method));
        QCOMPARE(rowsShown(), item.isEmpty() ? 0 : 1);
        if (!shown.isEmpty())
            QVERIFY(d().isVisible(shown));
        if (!empty.isEmpty())
            QVERIFY2(d().waitFor([&] { return says(empty); }), qPrintable(d().toast()));
    }

    void argumentsArriveIntactOnTheWire()
    {
        KvRequestManager manager;
        // The value mixes a space, "&", "=", "+", a newline, "/" and non-ASCII text, each of which
        // would break a query string if sent raw.
        const QString awkward = QStringLiteral("张三 a&b=c+d\n/é");
        manager.saveSugestionWithAdviceUser(awkward, QStringLiteral("x@y.cn"), QStringLiteral("内容"), {}, {});
        const auto r = lastFor(QStringLiteral("addUserAdviceInfo"));
        QCOMPARE(r.method, QByteArray("GET"));
        QVERIFY2(r.target.startsWith(kPath + "?&jsonString="), r.target.constData());
        // jsonString comes before methodName; nothing is left unescaped but the unreserved characters.
        QVERIFY(r.target.indexOf("&methodName=addUserAdviceInfo") > r.target.indexOf("jsonString="));
        // Only the part from "?" on is searched, and none of these characters may appear unescaped
        // there.
        for (const char c : {' ', '+', '\n', '"', '{'})
            QVERIFY2(!r.target.mid(r.target.indexOf('?')).contains(c), r.target.constData());
        // The JSON decoded from the wire gives back the exact original string.
        QCOMPARE(r.json.value("adviceUser").toString(), awkward);
        QCOMPARE(r.json.value("reqtype").toString(), QStringLiteral("02"));
        // The pretty-printed form of the phone platform: two-space indent, " : ", "/" escaped.
        const QString jsonText = r.params.value("jsonString");
        QVERIFY(jsonText.startsWith("{\n  \""));
        QVERIFY(jsonText.contains("\" : \""));
        QVERIFY(jsonText.contains("\\/é"));
    }

    void jsonTypesPerOperation_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("texts");
        // Listing every key matters: the size comparison in the test fails on any extra or missing
        // key.
        QTest::newRow("questions") << "queryCommonQuestion" << QStringList{"page", "pageSize"} << QStringList{};
        QTest::newRow("top-up") << "getAcountRechargeOrders" << QStringList{"money", "chareType", "bankType"}
                                << QStringList{"mobile", "payPwd"};
        QTest::newRow("purchase by alipay") << "getAcountNoCardChargingOrders" << QStringList{"money"}
                                            << QStringList{"mobile", "payPwd", "chareType", "bankType"};
        QTest::newRow("bills") << "queryAccountDetails" << QStringList{"timeRange", "page", "pageSize"}
                               << QStringList{"consNo", "businessType"};
        QTest::newRow("cards") << "queryBindingCardInfo" << QStringList{}
                               << QStringList{"mobile", "cardNo", "pageSize", "page"};
    }
    void jsonTypesPerOperation()
    {
        QFETCH(QString, method);
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, texts);
        KvRequestManager m;
        // The arguments decide the expected types. For example, queryBindingCardInfo passes "10"
        // and "1" as strings, so pageSize and page must arrive as texts, while queryCommonQuestion
        // passes 1 and 10 and expects numbers.
        if (method == "queryCommonQuestion")
            m.downloadAnswerWithPage(1, 10, {}, {});
        else if (method == "getAcountRechargeOrders")
            m.getAcountRechargeOrdersWithMoney(50.5, "13800138000", 1, "123456", 2, "TK", {}, {});
        else if (method == "getAcountNoCardChargingOrders")
            m.getAcountNoCardChargingOrdersWithMobile("13800138000", "123456", 20, "01", "1", "TK", {}, {});
        else if (method == "queryAccountDetails")
            m.queryAccountDetailsWithConsNo("C1", 3, 1, 10, "01", {}, {});
        else
            m.queryBindingCardInfoWithmobile("13800138000", "", "10", "1", {}, {});
        const auto r = lastFor(method);
        QCOMPARE(r.json.size(), numbers.size() + texts.size());
        for (const QString &key : numbers)
            QVERIFY2(r.json.value(key).isDouble(), qPrintable(key));
        for (const QString &key : texts)
            QVERIFY2(r.json.value(key).isString(), qPrintable(key));
        if (method == "queryCommonQuestion") {
            QCOMPARE(r.json.value("page").toInt(), 1);
            QCOMPARE(r.json.value("pageSize").toInt(), 10);
        }
    }

    void verifyCodePurposes_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("consType");
        QTest::addColumn<bool>("reqtype");
        // The row numbers only select a branch of the switch; 27 falls to default. reqtype is
        // expected only for registration and the old number.
        QTest::newRow("registration") << 8 << "01" << true;
        QTest::newRow("pay password") << 9 << "05" << false;
        QTest::newRow("old number") << 19 << "03" << true;
        QTest::newRow("forgotten") << 24 << "04" << false;
        QTest::newRow("sms login") << 26 << "02" << false;
        QTest::newRow("pay reset") << 27 << "06" << false;
    }
    void verifyCodePurposes()
    {
        QFETCH(int, row);
        QFETCH(QString, consType);
        QFETCH(bool, reqtype);
        KvRequestManager m;
        const QString mobile = QStringLiteral("13800138000");
        switch (row) {
        case 8: m.getVerifyCodeWithMobel(mobile, {}, {}); break;
        case 9: m.getPayVerifyCodeWithMobel(mobile, {}, {}); break;
        case 19: m.getOldVerifyCodeWithMobel(mobile, {}, {}); break;
        case 24: m.getOldVerifyForgetCodeWithMobel(mobile, {}, {}); break;
        case 26: m.getOldVerifyFastCodeWithMobel(mobile, {}, {}); break;
        default: m.getOldVerifyPayCodeWithMobel(mobile, {}, {}); break;
        }
        const auto r = lastFor("getVerifyCode");
        QCOMPARE(r.json.value("consType").toString(), consType);
        QCOMPARE(r.json.value("mobile").toString(), mobile);
        QCOMPARE(r.json.contains("reqtype"), reqtype);
    }

    void codeRequestsToastTheMessageWhateverTheResult()
    {
        // The reply reports failure with result "0", yet its message must already be the toast
        // when the completion runs.
        h->backend().enqueue("getVerifyCode", BackendFake::json(QJsonObject{{"result", "0"}, {"message", "发送太频繁"}}));
        KvRequestManager m;
        int completions = 0;
        QString toastAtCompletion;
        m.getVerifyCodeWithMobel("13800138000", [&](const QJsonObject &) {
            ++completions;
            toastAtCompletion = h->driver().toast();
        }, {});
        QVERIFY(h->driver().waitFor([&] { return completions > 0; }));
        QCOMPARE(toastAtCompletion, QStringLiteral("发送太频繁"));
        // After 3000 ms on the clock, the completion has still run only once.
        h->driver().advance(3000);
        QCOMPARE(completions, 1);

        // The SMS-login code shows nothing of its own.
        h->backend().enqueue("getVerifyCode", BackendFake::json(QJsonObject{{"result", "1"}, {"message", "已发送"}}));
        bool done = false;
        m.getOldVerifyFastCodeWithMobel("13800138000", [&](const QJsonObject &) { done = true; }, {});
        QVERIFY(h->driver().waitFor([&] { return done; }));
        // A success with a message still leaves no toast for this request.
        QCOMPARE(h->driver().toast(), QString());
    }

    void tokenRequestRepeatsMethodName()
    {
        h->backend().enqueue("getTokenStr", BackendFake::ok(QJsonArray{QJsonObject{{"token", "T1"}}}));
        KvRequestManager m;
        QString token;
        m.getTokenStrAndCompleteBlock([&](const QJsonObject &reply) {
            token = reply.value("data").toArray().first().toObject().value("token").toString();
        }, {});
        QVERIFY(h->driver().waitFor([&] { return !token.isEmpty(); }));
        QCOMPARE(token, QStringLiteral("T1"));
        const auto r = h->backend().requestsFor("getTokenStr").last();
        // The token request's target carries methodName twice.
        QCOMPARE(r.target, QByteArray("/portal/vomiraAppServcie/rest/token/getRequestInfo?methodName=getTokenStr&methodName=getTokenStr"));
    }

    void ordersCarryTheTokenAndTheSharedDictionaryKeepsIt()
    {
        KvRequestManager m;
        m.insertPrechargeOrderWithMobile("13800138000", "123456", "20", "01", "TK-own", {}, {});
        const auto own = lastFor("insertPrechargeOrder");
        QCOMPARE(own.params.value("token"), QStringLiteral("TK-own"));
        // The token is the last query parameter.
        QVERIFY(own.target.endsWith("&token=TK-own"));

        m.getAcountRechargeOrdersWithMoney(10, "13800138000", 1, "123456", 1, "TK-topup", {}, {});
        lastFor("getAcountRechargeOrders");
        // A station query sent afterwards still carries the top-up's token.
        bool done = false;
        // The station query is built without any token. It must still carry the one from the
        // top-up sent just before, kept in the shared dictionary.
        TqHttpRequest::getURLWithParams(HttpObject::getStakeListWithLatitude("39.9", "116.4", "", "1", "50", ""),
                                        nullptr, [&](HttpOperation *, const QJsonObject &) { done = true; },
                                        [&](HttpOperation *, const HttpError &) { done = true; });
        const auto station = lastFor("getStakeList");
        QCOMPARE(station.params.value("token"), QStringLiteral("TK-topup"));
        QCOMPARE(station.json.value("pageSize").toString(), QStringLiteral("50"));
        QVERIFY(h->driver().waitFor([&] { return done; }));
    }

    void postFailuresToastExcept410()
    {
        KvRequestManager m;
        QString fault;
        // With status 410, the fault text is "410" and no toast shows.
        h->backend().enqueue("addUserNameAuthentication", BackendFake::json(QJsonObject{{"result", "0"}}, 410));
        m.getAddUserNameAuthenticationWithmobile("1", "n", "c", "t", "f", "b", {}, [&](const QString &f) { fault = f; });
        QVERIFY(h->driver().waitFor([&] { return !fault.isEmpty(); }));
        QCOMPARE(fault, QStringLiteral("410"));
        QCOMPARE(h->driver().toast(), QString());
        const auto r = h->backend().requestsFor("addUserNameAuthentication").last();
        QCOMPARE(r.method, QByteArray("POST"));
        // A POST carries its arguments in the body, so the target is the path and a bare "?".
        QCOMPARE(r.target, kPath + "?");

        fault.clear();
        h->backend().enqueue("addUserNameAuthentication", BackendFake::json(QJsonObject{{"result", "0"}}, 500));
        m.getAddUserNameAuthenticationWithmobile("1", "n", "c", "t", "f", "b", {}, [&](const QString &f) { fault = f; });
        QVERIFY(h->driver().waitFor([&] { return !fault.isEmpty(); }));
        QVERIFY(fault != "410");
        // Any other failing status shows the network toast.
        QCOMPARE(h->driver().toast(), QStringLiteral("当前网络不可用,请检查你的网络设置"));
    }

    void badRepliesReachTheFault_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        // Each row fails differently: wrong content type, a body that is not JSON, an array, an
        // empty body, or status 404. Every one must reach the fault and never the completion.
        QTest::newRow("html") << 200 << QByteArray("text/html") << QByteArray("{\"result\":\"1\"}");
        QTest::newRow("not json") << 200 << QByteArray("application/json") << QByteArray("<html>");
        QTest::newRow("array") << 200 << QByteArray("application/json") << QByteArray("[1,2]");
        QTest::newRow("empty") << 200 << QByteArray("application/json") << QByteArray();
        QTest::newRow("404") << 404 << QByteArray("application/json") << QByteArray("{}");
    }
    void badRepliesReachTheFault()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        h->backend().enqueue(
            "login", BackendFake::Reply { .status = status, .contentType = contentType, .body = body });
        KvRequestManager m;
        QString fault;
        bool completed = false;
        m.loginWithMobleNum("13800138000", "x", [&](const QJsonObject &) { completed = true; },
                            [&](const QString &f) { fault = f.isEmpty() ? QStringLiteral("?") : f; });
        QVERIFY(h->driver().waitFor([&] { return !fault.isEmpty(); }));
        QVERIFY(!completed);
    }

    void updateUserInfoMapsSexAndUpdatesTheSession()
    {
        KvSimpleManager *s = KvSimpleManager::sharedInstance();
        s->mobile = QStringLiteral("13800138000");
        s->consName = QStringLiteral("旧名");
        s->addr = QStringLiteral("旧址");
        KvRequestManager m;
        std::optional<QJsonValue> result;
        // A success without a "data" object keeps the session's fields.
        h->backend().enqueue("updateUserInfo", BackendFake::json(QJsonObject{{"result", "1"}, {"consName", "新名"}}));
        m.updateUserInfoWithAddress("北京", "新名", "男", "", [&](const QJsonValue &r) { result = r; }, {});
        QVERIFY(h->driver().waitFor([&] { return result.has_value(); }));
        QCOMPARE(result->toString(), QStringLiteral("1"));
        const auto r = h->backend().requestsFor("updateUserInfo").last();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.json.value("consSex").toString(), QStringLiteral("0"));
        QCOMPARE(r.json.value("mobile").toString(), QStringLiteral("13800138000"));
        QCOMPARE(s->consName, QStringLiteral("新名"));
        QCOMPARE(s->mobile, QStringLiteral("13800138000"));
        QCOMPARE(s->addr, QStringLiteral("旧址"));

        result.reset();
        h->backend().enqueue("updateUserInfo",
                             BackendFake::json(QJsonObject{{"result", "1"},
                                                           {"data", QJsonObject{{"mobile", "13800138000"}, {"addr", "新址"}}}}));
        // An empty sex is sent as an empty consSex. The session's fields now come from the reply's
        // data object.
        m.updateUserInfoWithAddress("新址", "", "", "", [&](const QJsonValue &r) { result = r; }, {});
        QVERIFY(h->driver().waitFor([&] { return result.has_value(); }));
        QCOMPARE(h->backend().requestsFor("updateUserInfo").last().json.value("consSex").toString(), QString());
        QCOMPARE(s->addr, QStringLiteral("新址"));
        // Absent from the reply: empty.
        QCOMPARE(s->consName, QString());
    }

    void otherReplyConvention_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("fault");
        // Each row gives the exact fault text, and the completion runs only when the fault text is
        // empty. The gb18030 row checks that a body in that encoding still yields its message.
        QTest::newRow("empty") << QByteArray() << "接口没有返回值";
        QTest::newRow("garbage") << QByteArray("{nope") << "JSON解析错误！";
        QTest::newRow("array") << QByteArray("[1]") << "服务器错误!";
        QTest::newRow("refused") << QByteArray("{\"flag\":\"0\",\"msg\":\"no\"}") << "no";
        QTest::newRow("ok") << QByteArray("{\"flag\":\"1\",\"msg\":\"ok\"}") << QString();
        QStringEncoder gb18030("GB18030");
        QTest::newRow("gb18030") << QByteArray(gb18030.encode(QStringLiteral("{\"flag\":\"0\",\"msg\":\"余额不足\"}")))
                                 << "余额不足";
    }
    void otherReplyConvention()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, fault);
        QString got;
        bool completed = false;
        CommonRequestManager::parseJSONData(body, [&](const QJsonObject &) { completed = true; },
                                            [&](const QString &f) { got = f; });
        QCOMPARE(got, fault);
        QCOMPARE(completed, fault.isEmpty());
    }

    void stationQueryFailureAlertsAfterTheCallersFailure()
    {
        // Status 500 must fail the query, and the timeout alert must appear only after the
        // caller's failure callback has returned.
        h->backend().enqueue("getStakeList", BackendFake::json(QJsonObject{}, 500));
        bool alertUpDuringFailure = true;
        bool failed = false;
        QObject caller;
        TqHttpRequest::getURLWithParams(HttpObject::getStakeListWithLatitude("1", "2", "", "1", "50", ""), &caller,
                                        [](HttpOperation *, const QJsonObject &) {},
                                        [&](HttpOperation *, const HttpError &) {
                                            failed = true;
                                            alertUpDuringFailure = h->driver().alert().has_value();
                                        });
        QVERIFY(h->driver().waitFor([&] { return failed; }));
        QVERIFY(!alertUpDuringFailure);
        const auto alert = h->driver().alert();
        QVERIFY(alert.has_value());
        QCOMPARE(alert->message, QStringLiteral("服务器连接超时"));
        QCOMPARE(alert->buttons, QStringList{QStringLiteral("取消")});
        QVERIFY(h->driver().tapAlertButton(QStringLiteral("取消")));
    }

    // A query whose reply its caller reads from the bytes keeps the rules of the JSON form: the status and content
    // type checks, a body that is not a JSON object failing (with the alert), exactly one callback, and none once
    // the caller is gone, while the activity view still goes.
    void stationQueryReadFromBytes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("callerGone");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<bool>("alert");
        QTest::addColumn<int>("reads");
        // reads is 1 when the body reaches objectBody and 0 when the status or content type check
        // rejects the reply first. A bad body shows the alert even with the caller gone, while a
        // good body with the caller gone shows neither a callback nor an alert.
        const QByteArray json = "application/json;charset=UTF-8";
        const QByteArray object = R"({"result":"1","data":[]})";
        QTest::newRow("object") << 200 << json << object << false << "success" << false << 1;
        QTest::newRow("object, caller gone") << 200 << json << object << true << "" << false << 1;
        QTest::newRow("list") << 200 << json << QByteArray("[1]") << false << "failure" << true << 1;
        QTest::newRow("GB 18030 text") << 200 << json
                                       << QByteArray(
                                              QStringEncoder("GB18030").encode(QStringLiteral(R"({"message":"成功"})")))
                                       << false << "failure" << true << 1;
        QTest::newRow("bad JSON, caller gone") << 200 << json << QByteArray("{") << true << "" << true << 1;
        QTest::newRow("status 500") << 500 << json << object << false << "failure" << true << 0;
        QTest::newRow("HTML") << 200 << QByteArray("text/html") << object << false << "failure" << true << 0;
    }
    void stationQueryReadFromBytes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, callerGone);
        QFETCH(QString, outcome);
        QFETCH(bool, alert);
        QFETCH(int, reads);
        h->backend().enqueue(
            "getStakeList", BackendFake::Reply { .status = status, .contentType = contentType, .body = body });
        bodiesRead = 0;
        QStringList calls;
        // The caller is on the heap so a row can delete it while the request is pending; otherwise
        // it is deleted at the end.
        auto *caller = new QObject;
        TqHttpRequest::getURLWithParams<QByteArray>(
            HttpObject::getStakeListWithLatitude("1", "2", "", "1", "50", ""), caller, &objectBody,
            [&](HttpOperation *, const QByteArray &read) {
                QCOMPARE(read, body);
                calls << "success";
            },
            [&](HttpOperation *, const HttpError &) { calls << "failure"; });
        // The activity view is up as soon as the request starts, before any reply.
        QVERIFY(ActivityView::current() != nullptr);
        if (callerGone)
            delete caller;
        QVERIFY(h->driver().waitFor([&] { return ActivityView::current() == nullptr; }));
        h->driver().advance(0);
        QCOMPARE(calls, outcome.isEmpty() ? QStringList() : QStringList { outcome });
        QCOMPARE(bodiesRead, reads);
        const auto shown = h->driver().alert();
        QCOMPARE(shown.has_value(), alert);
        if (shown)
            QCOMPARE(shown->message, QStringLiteral("服务器连接超时"));
        if (!callerGone)
            delete caller;
    }

    // A query bound to the app that is still on the wire when the app quits ends with it: nothing is left running,
    // and no failure alert of it shows in the next launch.
    void requestInFlightEndsWhenTheAppQuits()
    {
        // A reply marked never is never answered, so the request is still pending when the app
        // terminates.
        BackendFake::Reply never;
        never.never = true;
        h->backend().setDefault("getStakeList", never);
        bool called = false;
        TqHttpRequest::getURLWithParams(HttpObject::getStakeListWithLatitude("1", "2", "", "1", "50", ""), nullptr,
                                        [&](HttpOperation *, const QJsonObject &) { called = true; },
                                        [&](HttpOperation *, const HttpError &) { called = true; });
        QVERIFY(h->backend().waitForRequests(1));
        h->terminate();
        // Termination leaves no transfer alive and no network activity counted.
        QCOMPARE(HttpTransfer::liveCount(), 0);
        QCOMPARE(NetworkActivity::instance()->count(), 0);
        h->launch();
        // The wait never succeeds; it only runs 200 ms of events in the new launch, long enough
        // for a stray callback or alert to appear.
        h->driver().waitFor([] { return false; }, 200);
        QVERIFY(!called);
        QVERIFY(!h->driver().alert().has_value());
    }

    void stationQueryOfAClosedPageStillTakesTheActivityViewDown()
    {
        h->backend().enqueue("getStakeList", BackendFake::ok(QJsonArray{}));
        bool called = false;
        auto *caller = new QObject;
        TqHttpRequest::getURLWithParams(HttpObject::getStakeListWithLatitude("1", "2", "", "1", "50", ""), caller,
                                        [&](HttpOperation *, const QJsonObject &) { called = true; },
                                        [&](HttpOperation *, const HttpError &) { called = true; });
        QVERIFY(ActivityView::current() != nullptr);
        // The caller goes before the reply. The view must still close, and the following tap must
        // reach the tab, proving the window takes input again.
        delete caller;
        QVERIFY(h->driver().waitFor([&] { return ActivityView::current() == nullptr; }));
        // The window takes taps again.
        QVERIFY(h->driver().tap(QStringLiteral("我的")));
        QCOMPARE(h->driver().navigationTitle(), QStringLiteral("我的"));
        QVERIFY(!called);
    }
};

QTEST_MAIN(TestRequests)
#include "tst_requests.moc"
