#include "map/DesktopPlaceSearch.h"
#include "stations/CollectModel.h"
#include "stations/CollectionIdList.h"
#include "stations/InquireCorrectModel.h"
#include "stations/MapDataModel.h"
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

    // A reader kept from reply to reply gives each reply's own records, whatever it read before and wherever the
    // body's bytes sit: with room to spare behind them, with none, with room only in front of them (the block left
    // by a remove() at the start), or in memory the body does not own.
    void stationListReaderKeptBetweenReplies()
    {
        enum class Layout { RoomBehind, Exact, RoomInFront, Raw };
        const auto json = [](int count, const QString &prefix) {
            QJsonArray data;
            for (int i = 0; i < count; ++i)
                data.append(QJsonObject {
                    { "stakeName", prefix + QString::number(i) }, { "latitude", 39.9 + i * 1e-3 }, { "isuse", "1" } });
            // Ends in a text, which the reader reads a block at a time.
            return QJsonDocument(QJsonObject { { "data", data }, { "result", "1" }, { "message", prefix } })
                .toJson(QJsonDocument::Compact);
        };
        const auto laidOut = [](const QByteArray &bytes, Layout layout) {
            switch (layout) {
            case Layout::RoomBehind: {
                QByteArray body(bytes.constData(), bytes.size());
                body.reserve(bytes.size() + 256);
                return body;
            }
            case Layout::Exact:
                return QByteArray(bytes.constData(), bytes.size());
            case Layout::RoomInFront: {
                QByteArray body = QByteArray(4096, ' ') + bytes;
                body.squeeze();
                body.remove(0, 4096);
                return body;
            }
            case Layout::Raw:
                break;
            }
            return QByteArray::fromRawData(bytes.constData(), bytes.size());
        };
        MapDataModel::ListReader reader;
        const std::pair<int, QString> replies[]
            = { { 3000, "长" }, { 2, "短" }, { 0, "空" }, { 3000, "又长" }, { 1, "末" } };
        for (Layout layout : { Layout::RoomBehind, Layout::Exact, Layout::RoomInFront, Layout::Raw }) {
            for (const auto &[count, prefix] : replies) {
                const QByteArray bytes = json(count, prefix);
                QByteArray body = laidOut(bytes, layout);
                if (layout == Layout::RoomInFront)
                    QVERIFY(body.capacity() - body.size() >= 4096 && body.data_ptr().freeSpaceAtEnd() < 64);
                const std::optional<MapDataModel::ListReply> read = reader.read(body);
                QVERIFY(read);
                QCOMPARE(read->message, prefix);
                QCOMPARE(read->data.size(), count);
                const QList<MapDataModel> expected = MapDataModel::initMapDataWithArray(
                    QJsonDocument::fromJson(bytes).object().value(QLatin1String("data")));
                for (qsizetype i = 0; i < count; ++i) {
                    QCOMPARE(read->data[i].stakeName, expected[i].stakeName);
                    QCOMPARE(read->data[i].latitude, expected[i].latitude);
                    QCOMPARE(read->data[i].isuse, QStringLiteral("1"));
                }
            }
        }
        QVERIFY(!reader.read(QByteArray("[1]")));
        QVERIFY(!reader.read(QByteArray("{\"result\":")));
        QCOMPARE(reader.read(QByteArray(R"({"result":"1","data":[{"stakeName":"又"}]})"))->data.first().stakeName,
            QStringLiteral("又"));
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
