/*
 * Declares static builders that assemble request parameters without sending anything. Each returns
 * HttpClient's own Parameters type, so the result can go straight to the client.
 */
#pragma once

#include "net/HttpClient.h"

// Parameter builders of the station queries: each writes "methodName" and "jsonString" into the shared
// parameter dictionary and returns it (keys already there, like an order's "token", stay).
class HttpObject {
public:
    using Parameters = HttpClient::Parameters;

    // Arguments are sent as JSON strings under keys named like the parameters, so numbers and
    // coordinates must already be formatted as text.
    static Parameters getFilterStationList(const QString &consNo, const QString &measureModel, const QString &pointOne,
                                           const QString &pointSecond, const QString &isAppointment,
                                           const QString &chargeStatus, const QString &reqtype);
    // Paging values are strings here, unlike KvRequestManager's paged account query, which sends
    // integers.
    static Parameters getStakeListWithLatitude(const QString &latitude, const QString &longitude, const QString &radius,
                                               const QString &page, const QString &pageSize,
                                               const QString &measureModel);
    static Parameters getQueryByStationNameWithStakeName(const QString &stakeName, const QString &isGs,
                                                         const QString &equipStatus);
    static Parameters getPolymerizationWithPointOne(const QString &pointOne, const QString &pointSecond,
                                                    const QString &hierarchy, const QString &measureModel);
    static Parameters UserChargeBindingWithMobile(const QString &mobile, const QString &cardNo, const QString &cardPwd);
    static Parameters queryChargeCollectionInfoWithconsNo(const QString &consNo, const QString &collectionType,
                                                          const QString &stationSearch);
    static Parameters cancleCollectionInfoWithstationCollectionId(const QString &stationCollectionId,
                                                                  const QString &consNo);
    // Only the two version strings come from the caller; the other two fields are fixed in the
    // builder.
    static Parameters versionCheckingWithAppVersionNum(const QString &appVersionNum, const QString &appVersionCode);
    static Parameters collectionChargePointWithconsNo(const QString &consNo, const QString &longitude,
                                                      const QString &latitude, const QString &equipNo,
                                                      const QString &collectionType);

private:
    // Every builder goes through this one. It writes into and returns the TqTools singleton's
    // dictionary, so successive calls are not independent of each other.
    static Parameters build(const QString &methodName, std::initializer_list<std::pair<const char *, QString>> members);
};
