/*
 * Turns each station or collection request into the parameter map the HTTP client sends. Each
 * public builder lists its fields as key and value pairs and passes them, with a server method
 * name, to build. build packs them into a JSON object and writes the method name and that object's
 * JSON text into the TqTools singleton's dataDictionary. It then returns the dictionary. Because
 * that dictionary is shared, the result carries every other key earlier callers left in it, and
 * two builders called in a row overwrite each other's methodName and jsonString.
 */
#include "app/HttpObject.h"

#include "app/TqTools.h"

#include <QJsonObject>

HttpObject::Parameters HttpObject::build(const QString &methodName,
                                         std::initializer_list<std::pair<const char *, QString>> members)
{
    QJsonObject args;
    // Keys go in list order, and QJsonObject::insert replaces an existing key, so a repeated key
    // keeps its last value. Every value is stored as a JSON string.
    for (const auto &[key, value] : members)
        args.insert(QLatin1String(key), value);
    TqTools *tools = TqTools::shanreQueltInstance();
    // Both keys are overwritten on every call, so only the latest request's method and arguments
    // remain in the shared dictionary.
    tools->dataDictionary.insert(QStringLiteral("methodName"), methodName);
    tools->dataDictionary.insert(QStringLiteral("jsonString"), tools->dictionaryToJson(args));
    // Returns the dictionary by value as it stands right after the two inserts, including keys
    // written there by other callers.
    return tools->dataDictionary;
}

HttpObject::Parameters HttpObject::getFilterStationList(const QString &consNo, const QString &measureModel,
                                                        const QString &pointOne, const QString &pointSecond,
                                                        const QString &isAppointment, const QString &chargeStatus,
                                                        const QString &reqtype)
{
    Q_UNUSED(reqtype);
    // Point pairs and filter flags are passed through as given. Empty strings are sent as empty
    // JSON strings rather than left out.
    return build(QStringLiteral("getFilterStationList"), {{"consNo", consNo},
                                                          {"measureModel", measureModel},
                                                          {"pointOne", pointOne},
                                                          {"pointSecond", pointSecond},
                                                          {"isAppointment", isAppointment},
                                                          {"chargeStatus", chargeStatus},
                                                          {"reqtype", QStringLiteral("02")}});
}

HttpObject::Parameters HttpObject::getStakeListWithLatitude(const QString &latitude, const QString &longitude,
                                                            const QString &radius, const QString &page,
                                                            const QString &pageSize, const QString &measureModel)
{
    // The server method is getStakeList, not the builder's name. radius, page and pageSize stay
    // strings, so any numeric formatting is up to the caller.
    return build(QStringLiteral("getStakeList"), {{"latitude", latitude},
                                                  {"longitude", longitude},
                                                  {"radius", radius},
                                                  {"page", page},
                                                  {"pageSize", pageSize},
                                                  {"measureModel", measureModel},
                                                  {"reqtype", QStringLiteral("02")}});
}

HttpObject::Parameters HttpObject::getQueryByStationNameWithStakeName(const QString &stakeName, const QString &isGs,
                                                                      const QString &equipStatus)
{
    // Three filter fields plus the fixed reqtype go under queryByStationName.
    return build(QStringLiteral("queryByStationName"), {{"stakeName", stakeName},
                                                        {"isGs", isGs},
                                                        {"equipStatus", equipStatus},
                                                        {"reqtype", QStringLiteral("02")}});
}

HttpObject::Parameters HttpObject::getPolymerizationWithPointOne(const QString &pointOne, const QString &pointSecond,
                                                                 const QString &hierarchy, const QString &measureModel)
{
    // Maps to the devPointCluster method, and hierarchy is sent as text alongside pointOne and
    // pointSecond.
    return build(QStringLiteral("devPointCluster"), {{"pointOne", pointOne},
                                                     {"pointSecond", pointSecond},
                                                     {"hierarchy", hierarchy},
                                                     {"measureModel", measureModel},
                                                     {"reqtype", QStringLiteral("02")}});
}

HttpObject::Parameters HttpObject::UserChargeBindingWithMobile(const QString &mobile, const QString &cardNo,
                                                               const QString &cardPwd)
{
    // Unlike the station queries above, no reqtype is added here.
    return build(QStringLiteral("userChargeBinding"), {{"mobile", mobile}, {"cardNo", cardNo}, {"cardPwd", cardPwd}});
}

HttpObject::Parameters HttpObject::queryChargeCollectionInfoWithconsNo(const QString &consNo,
                                                                       const QString &collectionType,
                                                                       const QString &stationSearch)
{
    // None of the three fields is fixed; an empty stationSearch is still sent as an empty string.
    return build(QStringLiteral("queryChargeCollectionInfo"),
                 {{"consNo", consNo}, {"collectionType", collectionType}, {"stationSearch", stationSearch}});
}

HttpObject::Parameters HttpObject::cancleCollectionInfoWithstationCollectionId(const QString &stationCollectionId,
                                                                               const QString &consNo)
{
    // Sends stationCollectionId and consNo under the cancleCollectionInfo method.
    return build(QStringLiteral("cancleCollectionInfo"),
                 {{"stationCollectionId", stationCollectionId}, {"consNo", consNo}});
}

HttpObject::Parameters HttpObject::versionCheckingWithAppVersionNum(const QString &appVersionNum,
                                                                    const QString &appVersionCode)
{
    // appNameCode and appType are fixed, so only the two version fields vary between calls.
    return build(QStringLiteral("UpdateVersion"), {{"appNameCode", QStringLiteral("01")},
                                                   {"appVersionNum", appVersionNum},
                                                   {"appVersionCode", appVersionCode},
                                                   {"appType", QStringLiteral("02")}});
}

HttpObject::Parameters HttpObject::collectionChargePointWithconsNo(const QString &consNo, const QString &longitude,
                                                                   const QString &latitude, const QString &equipNo,
                                                                   const QString &collectionType)
{
    // Uses the same five fields and method name as
    // KvRequestManager::collectionChargePointWithconsNo, but this only builds the map and sends
    // nothing.
    return build(QStringLiteral("collectionChargePoint"), {{"consNo", consNo},
                                                           {"longitude", longitude},
                                                           {"latitude", latitude},
                                                           {"equipNo", equipNo},
                                                           {"collectionType", collectionType}});
}
