/*
 * Tests Geocoder's reverse geocoding against a BackendFake that MapServiceConfig points at before
 * each test. serve() installs a canned reply for the regeo route. geocode() starts a request and
 * returns a shared Answer that the callback fills in, and the test polls done until the reply has
 * been handled. Cases cover the exact request sent, a good reply mapped into a Placemark's address
 * dictionary, fields sent as empty arrays, and failures that must give an error and no placemarks.
 */
#include "map/Geocoder.h"
#include "map/MapServiceConfig.h"
#include "support/BackendFake.h"

#include <QJsonDocument>
#include <QtTest>
#include <memory>

namespace {
// Filled in by the geocoder callback; done tells the test the callback has run.
struct Answer {
    bool done = false;
    QList<Placemark> placemarks;
    QString error;
};

const char *const kGoodReply = R"({"status":"1","info":"OK","infocode":"10000","regeocode":{
    "formatted_address":"北京市朝阳区望京街道阜通东大街6号",
    "addressComponent":{"country":"中国","province":"北京市","city":"北京市","citycode":"010","district":"朝阳区",
        "township":"望京街道","streetNumber":{"street":"阜通东大街","number":"6号","direction":"东","distance":"5.1"}}}})";

// city and streetNumber come as empty arrays instead of objects or strings.
const char *const kEmptyFieldsReply = R"({"status":"1","info":"OK","regeocode":{
    "formatted_address":"北京市朝阳区望京街道",
    "addressComponent":{"province":"北京市","city":[],"district":"朝阳区","township":"望京街道","streetNumber":[]}}})";
} // namespace

class TestGeocoder : public QObject {
    Q_OBJECT

    std::unique_ptr<BackendFake> m_fake;

    std::shared_ptr<Answer> geocode(const Coordinate &coordinate)
    {
        // The callback captures the shared pointer by value, so the Answer lives on after geocode
        // returns.
        auto answer = std::make_shared<Answer>();
        Geocoder geocoder;
        geocoder.reverseGeocodeLocation(
            coordinate, this, [answer](const QList<Placemark> &placemarks, const QString &error) {
                answer->done = true;
                answer->placemarks = placemarks;
                answer->error = error;
            });
        return answer;
    }

    void serve(int status, const QByteArray &contentType, const QByteArray &body)
    {
        // The values are copied into the handler because it runs after serve has returned.
        m_fake->route("/v3/geocode/regeo", [=](const BackendFake::RecordedRequest &) {
            return BackendFake::Reply { .status = status, .contentType = contentType, .body = body };
        });
    }

private Q_SLOTS:
    void init()
    {
        m_fake = std::make_unique<BackendFake>();
        MapServiceConfig::setBaseUrl(m_fake->baseUrl().toString());
        // The key is expected in every request's query.
        MapServiceConfig::setKey(QStringLiteral("k3y"));
    }

    void cleanup() { m_fake.reset(); }

    void requestOnTheWire()
    {
        serve(200, "application/json", kGoodReply);
        auto answer = geocode({ 39.9912345678, 116.4800004 });
        QVERIFY(QTest::qWaitFor([&] { return answer->done; }));
        QCOMPARE(m_fake->requests().size(), 1);
        const BackendFake::RecordedRequest request = m_fake->requests().first();
        QCOMPARE(request.method, QByteArray("GET"));
        // Longitude comes first, each value rounded to six decimals, and the comma is
        // percent-encoded: 116.4800004 gives 116.480000 and 39.9912345678 gives 39.991235.
        QCOMPARE(request.target, QByteArray("/v3/geocode/regeo?key=k3y&location=116.480000%2C39.991235&output=json"));
        QCOMPARE(request.params.value("location"), QStringLiteral("116.480000,39.991235"));
    }

    void goodReplyGivesPlacemark()
    {
        // A content type with a charset parameter still counts as JSON.
        serve(200, "application/json;charset=UTF-8", kGoodReply);
        auto answer = geocode({ 39.99, 116.48 });
        QVERIFY(QTest::qWaitFor([&] { return answer->done; }));
        QCOMPARE(answer->error, QString());
        QCOMPARE(answer->placemarks.size(), 1);
        const Placemark p = answer->placemarks.first();
        QCOMPARE(p.name, QStringLiteral("北京市朝阳区望京街道阜通东大街6号"));
        const QVariantMap a = p.addressDictionary;
        // Name repeats the formatted address.
        QCOMPARE(a.value("Name").toString(), p.name);
        QCOMPARE(a.value("State").toString(), QStringLiteral("北京市"));
        QCOMPARE(a.value("City").toString(), QStringLiteral("北京市"));
        QCOMPARE(a.value("SubLocality").toString(), QStringLiteral("朝阳区"));
        QCOMPARE(a.value("Thoroughfare").toString(), QStringLiteral("阜通东大街"));
        // Street joins the street name with its number.
        QCOMPARE(a.value("Street").toString(), QStringLiteral("阜通东大街6号"));
    }

    void emptyArrayFieldsGiveEmptyText()
    {
        serve(200, "application/json", kEmptyFieldsReply);
        auto answer = geocode({ 39.99, 116.48 });
        QVERIFY(QTest::qWaitFor([&] { return answer->done; }));
        QCOMPARE(answer->error, QString());
        QCOMPARE(answer->placemarks.size(), 1);
        const QVariantMap a = answer->placemarks.first().addressDictionary;
        // An empty-array city gives a present but empty string.
        QCOMPARE(a.value("City"), QVariant(QString()));
        QCOMPARE(a.value("State").toString() + a.value("SubLocality").toString(), QStringLiteral("北京市朝阳区"));
        // An empty-array streetNumber gives neither Thoroughfare nor Street.
        QVERIFY(!a.contains("Thoroughfare"));
        QVERIFY(!a.contains("Street"));
    }

    void failuresGiveErrorAndNoPlacemarks_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error"); // empty: any text
        QTest::newRow("status 0") << 200 << QByteArray("application/json")
                                  << QByteArray(R"({"status":"0","info":"INVALID_USER_KEY","infocode":"10001"})")
                                  << QStringLiteral("INVALID_USER_KEY");
        // An HTTP error fails even when the body is a good reply.
        QTest::newRow("http 500") << 500 << QByteArray("application/json") << QByteArray(kGoodReply) << QString();
        QTest::newRow("not json") << 200 << QByteArray("text/html") << QByteArray("<html>busy</html>") << QString();
        QTest::newRow("json content type, broken body")
            << 200 << QByteArray("application/json") << QByteArray(R"({"status":"1","regeocode":)") << QString();
        // regeocode given as an array counts as a failure.
        QTest::newRow("no regeocode") << 200 << QByteArray("application/json")
                                      << QByteArray(R"({"status":"1","info":"OK","regeocode":[]})") << QString();
    }

    void failuresGiveErrorAndNoPlacemarks()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        serve(status, contentType, body);
        auto answer = geocode({ 39.99, 116.48 });
        QVERIFY(QTest::qWaitFor([&] { return answer->done; }));
        QVERIFY(answer->placemarks.isEmpty());
        QVERIFY(!answer->error.isEmpty());
        // The exact text is checked only where the row names one; with status "0", the error is
        // the reply's info text.
        if (!error.isEmpty())
            QCOMPARE(answer->error, error);
    }
};

QTEST_MAIN(TestGeocoder)
#include "tst_geocoder.moc"
