/*
 * Checks the station records and the reply parsers without any screens: the favourite id list,
 * pile, favourite and error report records, the station list reader and the place search reply.
 * Each record is built from JSON values of mixed kinds, so the tests check that numbers, texts,
 * nulls and lists end up as the expected strings or integers. The list reader is one object kept
 * across many reads, so its tests send bodies of different sizes and memory layouts through the
 * same reader and compare each result with the records built straight from the same bytes.
 */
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

#include <vector>

class TestStationRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void favouriteIdList_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("list");
        // Ids may come as numbers or texts, and each one in the list is followed by a comma.
        QTest::newRow("numbers") << QByteArray(R"([{"stationCollectionId":12},{"stationCollectionId":15}])") << "12,15,";
        QTest::newRow("one text") << QByteArray(R"([{"stationCollectionId":"12"}])") << "12,";
        QTest::newRow("two texts") << QByteArray(R"([{"stationCollectionId":"12"},{"stationCollectionId":"15"}])")
                                   << "12,15,";
        // 13800000000 is too big for 32 bits and must still come out with all its digits.
        QTest::newRow("mixed, big") << QByteArray(R"([{"stationCollectionId":"7"},{"stationCollectionId":13800000000}])")
                                    << "7,13800000000,";
        QTest::newRow("none") << QByteArray("[]") << "";
        // Entries with no id, a null id, or that are not objects add nothing.
        QTest::newRow("no id, null id, object") << QByteArray(R"([{"x":1},{"stationCollectionId":null},"12",3])") << "";
        QTest::newRow("not a list") << QByteArray(R"({"stationCollectionId":"12"})") << "";
    }
    void favouriteIdList()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, list);
        const QJsonDocument doc = QJsonDocument::fromJson(data);
        // The document is passed on as its array or, for anything else, as its object, so the last
        // row hands the function an object.
        const QJsonValue value = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
        QCOMPARE(collectionIdList(value), list);
        // A null value gives an empty list.
        QCOMPARE(collectionIdList(QJsonValue()), QString());
    }

    void records()
    {
        const QJsonObject item{{"equipNo", 1101}, {"measureModel", "02"}, {"chargepoleStatus", QJsonValue::Null},
                               {"maxOutVolt", QJsonArray()}, {"extra", "x"}};
        const StationDetailsModel pile = StationDetailsModel::initStationDetailsDataWithDictionary(item);
        // The number 1101 becomes the text "1101".
        QCOMPARE(pile.equipNo, QStringLiteral("1101"));
        QCOMPARE(pile.measureModel, QStringLiteral("02"));
        // A null or list value gives an empty string that is not null.
        QVERIFY(!pile.chargepoleStatus.isNull() && pile.chargepoleStatus.isEmpty());
        QVERIFY(!pile.maxOutVolt.isNull() && pile.stakeNo.isEmpty());
        // A value that is not an object still gives a record whose fields are empty, not null.
        const StationDetailsModel none = StationDetailsModel::initStationDetailsDataWithDictionary(QJsonValue("x"));
        QVERIFY(!none.equipNo.isNull() && none.equipNo.isEmpty());

        const CollectModel text = CollectModel::fromDictionary(QJsonObject{{"stationCollectionId", "15"}, {"directPile", 3}});
        // The id "15" becomes the integer 15, and the pile count 3 becomes the text "3".
        QCOMPARE(text.stationCollectionId, 15);
        QCOMPARE(text.directPile, QStringLiteral("3"));
        // 9e12 does not fit an int, so the id becomes 0.
        QCOMPARE(CollectModel::fromDictionary(QJsonObject{{"stationCollectionId", 9e12}}).stationCollectionId, 0);

        const InquireCorrectModel report =
            InquireCorrectModel::fromDictionary(QJsonObject{{"createTime", 1446048000000.0}, {"remark", "r"}});
        // A millisecond time held as a double comes out as plain digits, with no exponent.
        QCOMPARE(report.createTime, QStringLiteral("1446048000000"));
        QCOMPARE(report.remark, QStringLiteral("r"));
    }

    // A reader kept from reply to reply gives each reply's own records, whatever it read before and whether or not
    // the body has room to spare at its end.
    void stationListReaderKeptBetweenReplies()
    {
        const auto body = [](int count, const QString &prefix, bool room) {
            QJsonArray data;
            for (int i = 0; i < count; ++i)
                data.append(QJsonObject {
                    { "stakeName", prefix + QString::number(i) }, { "latitude", 39.9 + i * 1e-3 }, { "isuse", "1" } });
            QByteArray bytes = QJsonDocument(QJsonObject { { "result", "1" }, { "message", prefix }, { "data", data } })
                                   .toJson(QJsonDocument::Compact);
            // The same JSON is read once with 256 spare bytes reserved after it and once squeezed
            // to its exact size.
            if (room)
                bytes.reserve(bytes.size() + 256);
            else
                bytes.squeeze();
            return bytes;
        };
        MapDataModel::ListReader reader;
        const std::pair<int, QString> replies[]
            = { { 3000, "长" }, { 2, "短" }, { 0, "空" }, { 3000, "又长" }, { 1, "末" } };
        for (bool room : { true, false }) {
            for (const auto &[count, prefix] : replies) {
                const QByteArray bytes = body(count, prefix, room);
                const std::optional<MapDataModel::ListReply> read = reader.read(bytes);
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
        // A top-level array and a cut-off object both give no reply.
        QVERIFY(!reader.read(QByteArray("[1]")));
        QVERIFY(!reader.read(QByteArray("{\"result\":")));
        // After failed reads the same reader still parses a good body.
        QCOMPARE(reader.read(QByteArray(R"({"result":"1","data":[{"stakeName":"又"}]})"))->data.first().stakeName,
            QStringLiteral("又"));
    }

    // Bodies with room only in front of them (what a remove() at the start leaves), in many lengths and each read
    // as soon as it is made and then kept: some end where the memory mapped so far ends, before more is mapped, and
    // a reader that takes the room in front for room behind reads past them into nothing.
    void stationListReaderStaysInsideItsBody()
    {
        MapDataModel::ListReader reader;
        std::vector<QByteArray> bodies;
        for (int length = 1500; length < 1800; ++length) {
            const QByteArray text(length, 'x');
            const QByteArray json = "{\"result\":\"1\",\"data\":[],\"message\":\"" + text + "\"}";
            for (int copy = 0; copy < 20; ++copy) {
                // Putting 256 spaces in front, squeezing and then removing them leaves 256 free
                // bytes before the data and none after it, which the check below confirms.
                QByteArray body = QByteArray(256, ' ') + json;
                body.squeeze();
                body.remove(0, 256);
                QVERIFY(body.capacity() - body.size() >= 256 && body.data_ptr().freeSpaceAtEnd() == 0);
                const std::optional<MapDataModel::ListReply> read = reader.read(body);
                QVERIFY(read && read->message.size() == length);
                // Each body is kept until the test ends, so its memory is not freed and given to
                // the next body.
                bodies.push_back(body);
            }
        }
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
        // The location is "longitude,latitude", so the coordinate is built latitude first.
        QCOMPARE(pois.at(0).location, (Coordinate{31.240018, 121.490317}));
        // An address given as a list becomes an empty string.
        QCOMPARE(pois.at(0).address, QString());
        QCOMPARE(pois.at(0).city + pois.at(0).district, QStringLiteral("上海市黄浦区"));
        // A location that does not parse gives a default coordinate, and the place stays in the
        // list.
        QCOMPARE(pois.at(1).location, Coordinate{});
        // Status "0" gives no places, and the error is the vendor's "info" text.
        QVERIFY(DesktopPlaceSearch::poisFromReply(QJsonObject{{"status", "0"}, {"info", "INVALID_USER_KEY"}}, &error).isEmpty());
        QCOMPARE(error, QStringLiteral("INVALID_USER_KEY"));
        // A value that is not an object gives no places and a non-empty error.
        QVERIFY(DesktopPlaceSearch::poisFromReply(QJsonValue("x"), &error).isEmpty());
        QVERIFY(!error.isEmpty());
    }
};

QTEST_MAIN(TestStationRecords)
#include "tst_stationrecords.moc"
