#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QJsonObject;

// One charging station as the station list, filter and shake replies carry it. Every field is text.
class MapDataModel {
public:
    MapDataModel() = default;
    static MapDataModel initMapDataWithDictionary(const QJsonValue &value);
    // One record per object of a reply's list, in order; items that are not objects make none.
    static QList<MapDataModel> initMapDataWithArray(const QJsonValue &list);

    // A station list reply as the handlers read it: "result" and "message" by the text rule, "data" as records.
    struct ListReply {
        QString result, message;
        QList<MapDataModel> data;
    };
    // Reads station list replies straight from their bytes, with the same texts and records the app's JSON reader
    // would give; nullopt when the body is not a JSON object. Its buffers are kept from one reply to the next (fresh
    // ones for a long list cost more in page faults than the reading): about the size of the longest body read.
    class ListReader {
    public:
        ListReader();
        ~ListReader();
        std::optional<ListReply> read(const QByteArray &body);

    private:
        struct Buffers;
        std::unique_ptr<Buffers> m_buffers;
    };

    QString equipNo, alternatingPile, directPile, feesStandard, latitude, longitude, maxOutPower, maxOutVolt,
        openingHour, parkingPlace, stakeAddr, stakeName, stakeTotal, chargeServiceFees, isGs, isthird, isuse,
        chargeStatus, stationCollectionId;
    // Never filled from a reply; null until someone sets them.
    QString measureModel, distance;

    // The reply rule for one key: a text as it is, a number in decimal, anything else "".
    static QString field(const QJsonValue &item, const char *key);

private:
    template <typename Key> class TextPool;
    class RawReader;
    static MapDataModel fromObject(const QJsonObject &object, TextPool<QString> *pool);
    static std::optional<ListReply> fromDocument(const QByteArray &body);
};
Q_DECLARE_TYPEINFO(MapDataModel, Q_RELOCATABLE_TYPE);
