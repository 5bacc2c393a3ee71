// The development backend: its demo route (what each step says is what its line does) and the demo
// accounts, payments and pictures a walk through the app needs.
#include "DevBackend.h"
#include "StationBackend.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>
#include <numbers>

namespace {
// Displacement of a step in metres, east and north, so that consecutive steps can be compared with
// a cross product.
struct Direction {
    double east = 0, north = 0;
};

// From the first to the last point of a step's "lon,lat;lon,lat;…" line, in metres east and north.
Direction directionOf(const QString &polyline, double latitude)
{
    // Only the first and last points are used, so a step that bends along the way is judged by its
    // overall direction. Each endpoint must hold at least "lon,lat".
    const QStringList points = polyline.split(';');
    const QStringList a = points.first().split(','), b = points.last().split(',');
    // A degree of longitude shrinks with the cosine of the latitude. At 39.99° that cosine is
    // about 0.766, so a degree east is about 85,000 m while a degree north stays 111,000 m.
    const double metresPerLon = 111000.0 * std::cos(latitude * std::numbers::pi / 180.0);
    // A step from 116.48,39.99 to 116.50,39.99 gives about east 1,700 m and north 0.
    return { (b[0].toDouble() - a[0].toDouble()) * metresPerLon, (b[1].toDouble() - a[1].toDouble()) * 111000.0 };
}

// The base address every DevBackend here is built with. Order texts and picture addresses are
// expected to start with it, and served() strips it off.
const QString kBase = QStringLiteral("http://127.0.0.1:8080");

// Runs one backend method in-process and parses the reply body as a JSON object. A body that is
// not a JSON object yields an empty object, so every field read from it comes back empty. The
// params argument carries query-style parameters, which the payment notice uses.
QJsonObject call(
    DevBackend &backend, const QString &method, const QJsonObject &args, const QMap<QString, QString> &params = {})
{
    return QJsonDocument::fromJson(backend.handleMethod(method, args, params).body).object();
}

// The demo account used by most tests. 13800138002 plays the other account where ownership is
// checked.
const QString kDemoMobile = QStringLiteral("13800138000");

// One field of every item that a list method gives the account.
QStringList listed(DevBackend &backend, const QString &method, const QString &mobile, const QString &field,
    const QJsonObject &extra = {})
{
    // The extra arguments are copied first and "mobile" is set afterwards, so an extra "mobile"
    // would be overwritten.
    QJsonObject args = extra;
    args.insert("mobile", mobile);
    QStringList values;
    // A reply whose "data" is not an array gives an empty list.
    for (const QJsonValue &v : call(backend, method, args).value("data").toArray())
        values << v.toObject().value(field).toString();
    return values;
}

// The charge codes the demo account has bought.
QStringList boughtCodes(DevBackend &backend)
{
    // Only entries with isEffect "01" are listed, in the backend's order.
    // chargeCodeIsBoughtWhenPaid expects a new code to come first.
    return listed(backend, "queryChargeCodeOrderInfo", kDemoMobile, "verifyCode", { { "isEffect", "01" } });
}

// The order number in a payment-service order text.
QString orderNumberIn(const QString &order)
{
    // Captures the quoted value after out_trade_no=. With no match it returns an empty string,
    // which the tests check for.
    return QRegularExpression(QStringLiteral("out_trade_no=\"([^\"]+)\"")).match(order).captured(1);
}

// Great-circle metres, to check the backend's order against.
double haversine(double lat1, double lon1, double lat2, double lon2)
{
    const double rad = std::numbers::pi / 180.0;
    // The haversine term. For example, 0.01° of latitude gives 2 × 6,371,000 × asin(sin(0.005° in
    // radians)), about 1,112 m.
    const double a = std::pow(std::sin((lat2 - lat1) * rad / 2), 2)
        + std::cos(lat1 * rad) * std::cos(lat2 * rad) * std::pow(std::sin((lon2 - lon1) * rad / 2), 2);
    return 2 * 6371000.0 * std::asin(std::sqrt(a));
}

// What the app uploads: percent-escaped Base64 of the picture.
QString upload(const QByteArray &bytes)
{
    // Base64 can contain '+', '/' and '='. Percent-encoding escapes these as %2B, %2F and %3D and
    // leaves letters and digits as they are.
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(bytes.toBase64())));
}

// The picture served at an address the backend gave.
QByteArray served(const DevBackend &backend, const QString &url)
{
    // An address outside base + "/images/" yields empty bytes, so a comparison with the expected
    // picture fails instead of fetching anything else.
    if (!url.startsWith(kBase + "/images/"))
        return {};
    // "/images/" is eight characters, so kBase + "/images/a.png" becomes "a.png", the name
    // handleImage expects.
    const DevBackend::Answer answer = backend.handleImage(url.mid(kBase.size() + 8));
    // Any status other than 200 also yields empty bytes.
    return answer.status == 200 ? answer.body : QByteArray();
}

// The account's bills, newest first, as the bills page asks for them.
QJsonArray bills(DevBackend &backend, const QString &mobile, const QString &businessType = {})
{
    // An empty businessType asks for every movement. A type code restricts the list to that kind,
    // which lets billsFollowTheBalance compare the filtered newest row with the full one.
    return call(backend, "queryAccountDetails",
        { { "consNo", mobile }, { "timeRange", "6" }, { "page", 1 }, { "pageSize", 100 },
            { "businessType", businessType } })
        .value("data")
        .toArray();
}

// Reads balanceIos as a string and converts it. A missing or non-numeric value becomes 0, which
// the opening > 0 check guards against.
double walletBalance(DevBackend &backend, const QString &mobile)
{
    return call(backend, "queryDefaultOrderBalanceInfo", { { "consNo", mobile } })
        .value("data")
        .toObject()
        .value("balanceIos")
        .toString()
        .toDouble();
}

// Starts with the standard eight-byte PNG signature, so a content type of image/png can be
// checked. The trailing text makes each upload recognisable byte for byte.
const QByteArray kPng = QByteArray("\x89PNG\r\n\x1a\n", 8) + "demo head image";
} // namespace

// Each test constructs its own backend instance instead of sharing one, so what one test books or
// uploads is not seen through another test's backend object.
class TestDevRoute : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Four destinations, one per quadrant, each 0.02° away in both axes from the origin
    // 116.48,39.99 used below.
    void turnsFollowTheLine_data()
    {
        QTest::addColumn<QString>("destination");
        QTest::newRow("north-east") << "116.500000,40.010000";
        QTest::newRow("north-west") << "116.460000,40.010000";
        QTest::newRow("south-east") << "116.500000,39.970000";
        QTest::newRow("south-west") << "116.460000,39.970000";
    }
    void turnsFollowTheLine()
    {
        QFETCH(QString, destination);
        // The routing answer is built without any stations, so an empty station list is enough
        // here.
        const StationBackend backend { QJsonArray {} };
        const auto reply = backend.handleMap(
            "/v3/direction/driving", { { "origin", "116.480000,39.990000" }, { "destination", destination } });
        QVERIFY(reply);
        const QJsonArray steps
            = reply->value("route").toObject().value("paths").toArray().first().toObject().value("steps").toArray();
        // Five steps make four junctions, each of which must be a turn, plus the final arrival
        // step.
        QCOMPARE(steps.size(), 5);
        int turns = 0;
        // Each step is paired with the one after it. The last step has no successor and is checked
        // separately below.
        for (int i = 0; i + 1 < steps.size(); ++i) {
            const QJsonObject step = steps[i].toObject();
            const Direction in = directionOf(step.value("polyline").toString(), 39.99);
            const Direction out = directionOf(steps[i + 1].toObject().value("polyline").toString(), 39.99);
            // Counter-clockwise, seen from above with north up, is a left turn.
            const double cross = in.east * out.north - in.north * out.east;
            // A cross product of exactly zero would be expected as 右转, so these destinations
            // depend on every junction really bending.
            const QString expected = cross > 0 ? QStringLiteral("左转") : QStringLiteral("右转");
            QCOMPARE(step.value("action").toString(), expected);
            // The spoken instruction must end with the same turn word as the action.
            QVERIFY(step.value("instruction").toString().endsWith(expected));
            ++turns;
        }
        QCOMPARE(turns, 4);
        const QJsonObject last = steps.last().toObject();
        // The arrival step carries no action, and its instruction ends with the arrival phrase.
        QCOMPARE(last.value("action").toString(), QString());
        QVERIFY(last.value("instruction").toString().endsWith(QStringLiteral("到达目的地")));
    }

    void straightOnWhereTheLineDoesNotTurn()
    {
        const StationBackend backend { QJsonArray {} };
        // Due east: the legs that would go north have no length and the route runs straight on.
        const auto reply = backend.handleMap("/v3/direction/driving",
            { { "origin", "116.480000,39.990000" }, { "destination", "116.500000,39.990000" } });
        const QJsonArray steps
            = reply->value("route").toObject().value("paths").toArray().first().toObject().value("steps").toArray();
        // Every step is checked, the last one included. The offending action is printed on
        // failure.
        for (const QJsonValue &v : steps) {
            const QString action = v.toObject().value("action").toString();
            QVERIFY2(action != QStringLiteral("左转") && action != QStringLiteral("右转"), qPrintable(action));
        }
    }

    // The third demo account: verified, no pay password, so the pay-password page can be reached.
    void thirdAccountIsVerifiedWithoutPayPassword()
    {
        DevBackend backend(AMPORA_DEVBACKEND_DATA, kBase);
        // Logs in the third demo account. A "result" of "1" is what every successful call in these
        // tests returns.
        const QJsonObject reply = call(backend, "login", { { "mobile", "13800138002" }, { "queryPwd", "ampora123" } });
        QCOMPARE(reply.value("result").toString(), QStringLiteral("1"));
        const QJsonObject account = reply.value("data").toObject();
        QCOMPARE(account.value("isRealname").toString(), QStringLiteral("1"));
        QCOMPARE(account.value("paypwdsucc").toString(), QStringLiteral("0"));
        // The account also has an authentication record that can be queried.
        QCOMPARE(call(backend, "queryAuthenticationInfo", { { "mobile", "13800138002" } }).value("result").toString(),
            QStringLiteral("1"));
    }

    // A charge code paid through the payment service is bought only once the payment is reported.
    void chargeCodeIsBoughtWhenPaid_data()
    {
        QTest::addColumn<bool>("paid");
        QTest::newRow("paid") << true;
        QTest::newRow("cancelled") << false;
    }
    void chargeCodeIsBoughtWhenPaid()
    {
        QFETCH(bool, paid);
        DevBackend backend(AMPORA_DEVBACKEND_DATA, kBase);
        // Snapshot taken before ordering, so the comparisons below see only this test's effect.
        const QStringList before = boughtCodes(backend);
        const QJsonObject data
            = call(backend, "getAcountNoCardChargingOrders", { { "mobile", kDemoMobile }, { "money", "10" } })
                  .value("data")
                  .toObject();
        // The code is issued with the order, before any payment.
        const QString code = data.value("verifyCode").toString();
        QVERIFY(!code.isEmpty());
        const QString order = data.value("alipayorderinfo").toString();
        const QString orderNo = orderNumberIn(order);
        QVERIFY(!orderNo.isEmpty());
        // The order names a notify address on this backend, so the payment service's callback
        // would come back here.
        QVERIFY2(order.contains(QStringLiteral("notify_url=\"") + kBase), qPrintable(order));
        // Placing the order alone must not add the code to the bought list.
        QCOMPARE(boughtCodes(backend), before);
        if (paid) {
            // The notice arrives as query parameters with empty JSON arguments, the way a
            // payment-service callback would.
            const QJsonObject notice = call(backend, "alipayNotify", {},
                { { "methodName", "alipayNotify" }, { "out_trade_no", orderNo }, { "trade_status", "TRADE_SUCCESS" } });
            QCOMPARE(notice.value("result").toString(), QStringLiteral("1"));
        }
        // Once paid, the new code is listed first, ahead of the earlier ones. When cancelled, no
        // notice is sent and the list is unchanged.
        QCOMPARE(boughtCodes(backend), paid ? QStringList { code } + before : before);
    }

    // A code bought, or a charging started, by one account is listed for it and for no other.
    void historyBelongsToItsAccount_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QStringList>("lists");
        QTest::addColumn<QString>("field");
        // A bought code must appear in both code lists.
        const QStringList codeLists { "queryChargeCodeOrderInfo", "querySpreChargeInfo" };
        QTest::newRow("code from the balance") << "balance" << codeLists << "verifyCode";
        QTest::newRow("code through the payment service") << "payment" << codeLists << "verifyCode";
        // A pile scan is checked through its own list, under the field checkCode.
        QTest::newRow("scan at a pile") << "scan" << QStringList { "queryMarkVerifyList" } << "checkCode";
    }
    void historyBelongsToItsAccount()
    {
        QFETCH(QString, way);
        QFETCH(QStringList, lists);
        QFETCH(QString, field);
        DevBackend backend(AMPORA_DEVBACKEND_DATA, kBase);
        QJsonObject made;
        if (way == "balance") {
            // Buys from the balance with the pay password; 10 is taken from the wallet.
            made = call(backend, "insertPrechargeOrder",
                { { "mobile", kDemoMobile }, { "payPwd", "123456" }, { "money", "10" }, { "chargeType", "01" } });
        } else if (way == "payment") {
            made = call(backend, "getAcountNoCardChargingOrders", { { "mobile", kDemoMobile }, { "money", "10" } });
            const QString orderNo = orderNumberIn(made.value("data").toObject().value("alipayorderinfo").toString());
            // Only out_trade_no is passed here. The listing checks below hold only if the backend
            // books the payment from that alone.
            call(backend, "alipayNotify", {}, { { "out_trade_no", orderNo }, { "trade_status", "TRADE_SUCCESS" } });
        } else {
            // The scan names the account by its consumer number.
            made = call(backend, "quickMarkVerifyCharge",
                { { "consNo", "9000138000" }, { "encryptData", "AMPORA:PILE:1101000001:2" } });
        }
        // The identifier is read under the row's field name: verifyCode for codes, checkCode for
        // the scan.
        const QString value = made.value("data").toObject().value(field).toString();
        QVERIFY2(!value.isEmpty(), qPrintable(QJsonDocument(made).toJson()));
        for (const QString &method : lists) {
            QVERIFY2(listed(backend, method, kDemoMobile, field).contains(value), qPrintable(method));
            // The other account must not see the identifier in any of the same lists.
            QVERIFY2(!listed(backend, method, "13800138002", field).contains(value), qPrintable(method));
        }
    }

    // Every change of a balance is booked on that account's bills, which end at the wallet's balance.
    void billsFollowTheBalance_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("other");
        // Each way is run for both accounts, each time with the other account as the bystander
        // whose bills must not change.
        for (const QString way : { "top-up", "charge code from the balance" }) {
            QTest::addRow("%s, demo account", qPrintable(way)) << way << kDemoMobile << "13800138002";
            QTest::addRow("%s, third account", qPrintable(way)) << way << "13800138002" << kDemoMobile;
        }
    }
    void billsFollowTheBalance()
    {
        QFETCH(QString, way);
        QFETCH(QString, mobile);
        QFETCH(QString, other);
        DevBackend backend(AMPORA_DEVBACKEND_DATA, kBase);
        const QJsonArray before = bills(backend, mobile), otherBefore = bills(backend, other);
        const double opening = walletBalance(backend, mobile);
        QVERIFY(opening > 0);
        // Bills come newest first, so the first row's balance must equal the wallet's current
        // balance.
        QCOMPARE(before.first().toObject().value("balance").toDouble(), opening);
        QString kind;
        double amount = 0;
        if (way == "top-up") {
            kind = "01";
            amount = 20;
            const QString order = call(backend, "getAcountRechargeOrders", { { "mobile", mobile }, { "money", "20" } })
                                      .value("data")
                                      .toObject()
                                      .value("alipayorderinfo")
                                      .toString();
            // A top-up becomes effective through the payment notice, given only the order number.
            call(backend, "alipayNotify", {}, { { "out_trade_no", orderNumberIn(order) } });
        } else {
            kind = "03";
            // The sign of amount is the direction of the wallet change: +20 for a top-up, −10 for
            // a code bought from the balance.
            amount = -10;
            const QJsonObject bought = call(backend, "insertPrechargeOrder",
                { { "mobile", mobile }, { "payPwd", "123456" }, { "money", "10" }, { "chargeType", "01" } });
            QCOMPARE(bought.value("result").toString(), QStringLiteral("1"));
        }
        // For example, an opening balance of 50 becomes 70 after the top-up, or 40 after buying a
        // code.
        QCOMPARE(walletBalance(backend, mobile), opening + amount);
        const QJsonArray after = bills(backend, mobile);
        // Exactly one bill is added per change.
        QCOMPARE(after.size(), before.size() + 1);
        const QJsonObject row = after.first().toObject();
        QCOMPARE(row.value("businessType").toString(), kind);
        // The bill carries the amount without its sign, so −10 is booked as 10. The direction
        // comes from businessType.
        QCOMPARE(row.value("rcvAmt").toDouble(), std::abs(amount));
        QCOMPARE(row.value("balance").toDouble(), opening + amount);
        QVERIFY(!row.value("rcvType").toString().isEmpty());
        // The list filtered by kind must show the same newest row as the full list.
        QCOMPARE(bills(backend, mobile, kind).first().toObject(), row);
        // The bystander's bills are compared whole, so any row added or changed there fails.
        QCOMPARE(bills(backend, other), otherBefore);
    }

    // The nearby list comes nearest first, as a station service sends it.
    void stationsComeNearestFirst_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("radius");
        QTest::newRow("the demo walk, 5 km") << 39.990 << 116.481 << "5";
        QTest::newRow("south-west, 10 km") << 39.960 << 116.455 << "10";
        // With no radius, only the ordering is checked and not any distance limit.
        QTest::newRow("the map's list, no radius") << 39.990 << 116.481 << "";
    }
    void stationsComeNearestFirst()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QString, radius);
        DevBackend backend(AMPORA_DEVBACKEND_DATA, kBase);
        // "%f" writes six decimals, for example "39.990000".
        const QJsonArray stations = call(backend, "getStakeList",
            { { "latitude", QString::asprintf("%f", latitude) }, { "longitude", QString::asprintf("%f", longitude) },
                { "radius", radius }, { "page", "1" }, { "pageSize", "50" }, { "measureModel", "" } })
                                        .value("data")
                                        .toArray();
        // At least three stations are required, so the ordering check compares something.
        QVERIFY(stations.size() >= 3);
        // Starting from 0 lets the first station be at any distance.
        double previous = 0;
        for (const QJsonValue &v : stations) {
            const QJsonObject s = v.toObject();
            const double metres = haversine(latitude, longitude, s.value("latitude").toVariant().toDouble(),
                s.value("longitude").toVariant().toDouble());
            QVERIFY2(metres >= previous, qPrintable(s.value("stakeName").toString()));
            if (!radius.isEmpty())
                QVERIFY(metres <= radius.toDouble() * 1000.0);
            previous = metres;
        }
    }

    // The notice line runs the texts on, separated by commas: a text that ends in a full stop would give "。,".
    void noticeTextsEndWithoutFullStop()
    {
        DevBackend backend(AMPORA_DEVBACKEND_DATA, kBase);
        const QJsonObject reply = call(backend, "querySeverUpdateInfo", {});
        QCOMPARE(reply.value("result").toString(), QStringLiteral("1"));
        const QJsonArray notices = reply.value("data").toArray();
        QVERIFY(!notices.isEmpty());
        for (const QJsonValue &v : notices) {
            const QString text = v.toObject().value("updateContent").toString();
            QVERIFY(!text.isEmpty());
            QVERIFY2(!text.endsWith(QStringLiteral("。")), qPrintable(text));
        }
    }

    void headImageIsKeptAndServed()
    {
        DevBackend backend(AMPORA_DEVBACKEND_DATA, kBase);
        // Saves the profile with a picture. The reply's data gives the address the picture is
        // served at.
        const QJsonObject args { { "mobile", "13800138000" }, { "addr", "望京" }, { "consName", "张三" },
            { "consSex", "0" }, { "userImageStr", upload(kPng) } };
        const QString url
            = call(backend, "updateUserInfo", args).value("data").toObject().value("userImageUrl").toString();
        QCOMPARE(served(backend, url), kPng);
        // The last path segment alone, the same name served() derives, must be reported as
        // image/png.
        QCOMPARE(backend.handleImage(url.section('/', -1)).contentType, QByteArray("image/png"));
        // The next login gives it back; a save without a picture keeps it.
        QJsonObject noPicture = args;
        // An empty picture string in a later save must not clear the stored picture.
        noPicture.insert("userImageStr", "");
        call(backend, "updateUserInfo", noPicture);
        const QJsonObject login = call(backend, "login", { { "mobile", "13800138000" }, { "queryPwd", "ampora123" } });
        QCOMPARE(login.value("data").toObject().value("userImageUrl").toString(), url);
        // An unknown name answers 404.
        QCOMPARE(backend.handleImage("no-such.png").status, 404);
    }

    void identityCardPhotosAreServedWithTheRecord()
    {
        DevBackend backend(AMPORA_DEVBACKEND_DATA, kBase);
        // The two photos differ only in their suffix, so serving one in place of the other fails
        // the comparisons.
        const QByteArray front = kPng + "front", back = kPng + "back";
        const QJsonObject submitted = call(backend, "addUserNameAuthentication",
            { { "mobile", "13800138001" }, { "contactName", "王五" }, { "certNo", "11010119900307123X" },
                { "imageFront", upload(front) }, { "imageBack", upload(back) } });
        QCOMPARE(submitted.value("result").toString(), QStringLiteral("1"));
        const QJsonObject record
            = call(backend, "queryAuthenticationInfo", { { "mobile", "13800138001" } }).value("data").toObject();
        QCOMPARE(served(backend, record.value("imageFront").toString()), front);
        QCOMPARE(served(backend, record.value("imageBack").toString()), back);
    }
};

QTEST_MAIN(TestDevRoute)
#include "tst_devroute.moc"
