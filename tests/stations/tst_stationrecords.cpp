#include "map/DesktopPlaceSearch.h"
#include "stations/CollectModel.h"
#include "stations/CollectionIdList.h"
#include "stations/InquireCorrectModel.h"
#include "stations/StationDetailsModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

class TestStationRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void favouriteIdList_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("list");
        QTest::newRow("numbers") << QByteArray(R"([{"stationCollectionId":12},{"stationCollectionId":15}])") << "12,15,";
        QTest::newRow("one text") << QByteArray(R"([{"stationCollectionId":"12"}])") << "12,";
        QTest::newRow("two texts") << QByteArray(R"([{"stationCollectionId":"12"},{"stationCollectionId":"15"}])")
                                   << "12,15,";
        QTest::newRow("mixed, big") << QByteArray(R"([{"stationCollectionId":"7"},{"stationCollectionId":13800000000}])")
                                    << "7,13800000000,";
        QTest::newRow("none") << QByteArray("[]") << "";
        QTest::newRow("no id, null id, object") << QByteArray(R"([{"x":1},{"stationCollectionId":null},"12",3])") << "";
        QTest::newRow("not a list") << QByteArray(R"({"stationCollectionId":"12"})") << "";
    }
    void favouriteIdList()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, list);
        const QJsonDocument doc = QJsonDocument::fromJson(data);
        const QJsonValue value = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
        QCOMPARE(collectionIdList(value), list);
        QCOMPARE(collectionIdList(QJsonValue()), QString());
    }

    void records()
    {
        const QJsonObject item{{"equipNo", 1101}, {"measureModel", "02"}, {"chargepoleStatus", QJsonValue::Null},
                               {"maxOutVolt", QJsonArray()}, {"extra", "x"}};
        const StationDetailsModel pile = StationDetailsModel::initStationDetailsDataWithDictionary(item);
        QCOMPARE(pile.equipNo, QStringLiteral("1101"));
        QCOMPARE(pile.measureModel, QStringLiteral("02"));
        QVERIFY(!pile.chargepoleStatus.isNull() && pile.chargepoleStatus.isEmpty());
        QVERIFY(!pile.maxOutVolt.isNull() && pile.stakeNo.isEmpty());
        const StationDetailsModel none = StationDetailsModel::initStationDetailsDataWithDictionary(QJsonValue("x"));
        QVERIFY(!none.equipNo.isNull() && none.equipNo.isEmpty());

        const CollectModel text = CollectModel::fromDictionary(QJsonObject{{"stationCollectionId", "15"}, {"directPile", 3}});
        QCOMPARE(text.stationCollectionId, 15);
        QCOMPARE(text.directPile, QStringLiteral("3"));
        QCOMPARE(CollectModel::fromDictionary(QJsonObject{{"stationCollectionId", 9e12}}).stationCollectionId, 0);

        const InquireCorrectModel report =
            InquireCorrectModel::fromDictionary(QJsonObject{{"createTime", 1446048000000.0}, {"remark", "r"}});
        QCOMPARE(report.createTime, QStringLiteral("1446048000000"));
        QCOMPARE(report.remark, QStringLiteral("r"));
    }

    void placeSearchReply()
    {
        QString error;
        const QJsonObject found{
            {"status", "1"},
            {"pois", QJsonArray{QJsonObject{{"name", "外滩"}, {"location", "121.490317,31.240018"}, {"address", QJsonArray()},
                                            {"cityname", "上海市"}, {"adname", "黄浦区"}},
                                QJsonObject{{"name", "坏点"}, {"location", "x"}}}}};
        const QList<MapPOI> pois = DesktopPlaceSearch::poisFromReply(found, &error);
        QVERIFY(error.isEmpty());
        QCOMPARE(pois.size(), 2);
        QCOMPARE(pois.at(0).location, (Coordinate{31.240018, 121.490317}));
        QCOMPARE(pois.at(0).address, QString());
        QCOMPARE(pois.at(0).city + pois.at(0).district, QStringLiteral("上海市黄浦区"));
        QCOMPARE(pois.at(1).location, Coordinate{});
        QVERIFY(DesktopPlaceSearch::poisFromReply(QJsonObject{{"status", "0"}, {"info", "INVALID_USER_KEY"}}, &error).isEmpty());
        QCOMPARE(error, QStringLiteral("INVALID_USER_KEY"));
        QVERIFY(DesktopPlaceSearch::poisFromReply(QJsonValue("x"), &error).isEmpty());
        QVERIFY(!error.isEmpty());
    }
};

QTEST_MAIN(TestStationRecords)
#include "tst_stationrecords.moc"
