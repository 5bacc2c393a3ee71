/*
 * Declares the client for the backend: one public method per backend call, each taking that call's
 * arguments plus a completion and a fault callback and returning an HttpOperation pointer. The
 * private Call record gathers what one request needs: a method name, JSON arguments, GET or POST,
 * a parameter kind and an optional token. send takes such a record together with the two
 * callbacks. Two private helpers also take the callbacks: a verify-code request with a consType
 * and an optional reqtype, and a wrapper that puts a toast in front of a completion.
 */
#pragma once

#include "app/CommonRequestManager.h"

#include <QJsonObject>
#include <QObject>

// The backend interface: one operation per backend call. Its callbacks are bound to this object, so a
// screen's requests end with the screen.
class KvRequestManager : public QObject {
    Q_OBJECT
public:
    using CompleteBlock = CommonRequestManager::CompleteBlock;
    using FaultBlock = CommonRequestManager::FaultBlock;
    // "updateUserInfo" hands its completion the reply's "result" only.
    using ResultBlock = std::function<void(const QJsonValue &result)>;

    // With a parent, the manager is deleted together with that parent, as any QObject child is.
    explicit KvRequestManager(QObject *parent = nullptr);

    // Takes no arguments besides the callbacks, unlike every other call here.
    HttpOperation *getTokenStrAndCompleteBlock(CompleteBlock complete, FaultBlock fault);
    // The amount is a QString here, while the two calls that follow and
    // getAcountNoCardChargingOrdersWithMobile take it as a double.
    HttpOperation *getWeiXinAppPayAcountRechargeOrdersWithMobile(const QString &mobile, const QString &money,
                                                                 const QString &token, CompleteBlock complete,
                                                                 FaultBlock fault);
    // Argument order starts with the amount, not the mobile; chareType and bankType are ints here
    // but QStrings in getAcountNoCardChargingOrdersWithMobile.
    HttpOperation *getAcountRechargeOrdersWithMoney(double money, const QString &mobile, int chareType,
                                                    const QString &payWord, int bankType, const QString &token,
                                                    CompleteBlock complete, FaultBlock fault);
    HttpOperation *queryDefaultOrderBalanceInfoWithConsNo(const QString &consNo, CompleteBlock complete,
                                                          FaultBlock fault);
    // Order is mobile, payPwd, then money; this differs from getAcountRechargeOrdersWithMoney, so
    // check positions when moving arguments between the two.
    HttpOperation *getAcountNoCardChargingOrdersWithMobile(const QString &mobile, const QString &payPwd, double money,
                                                           const QString &chareType, const QString &bankType,
                                                           const QString &token, CompleteBlock complete,
                                                           FaultBlock fault);
    // The money and chargeType are strings here, passed as the caller gives them.
    HttpOperation *insertPrechargeOrderWithMobile(const QString &mobile, const QString &payPwd, const QString &money,
                                                  const QString &chargeType, const QString &token,
                                                  CompleteBlock complete, FaultBlock fault);
    HttpOperation *queryCommonStationWithConsNo(const QString &consNo, CompleteBlock complete, FaultBlock fault);
    HttpOperation *getVerifyCodeWithMobel(const QString &mobile, CompleteBlock complete, FaultBlock fault);
    HttpOperation *getPayVerifyCodeWithMobel(const QString &mobile, CompleteBlock complete, FaultBlock fault);
    // Registration takes both the organ code and the city code; the session keeps both fields from
    // a login reply.
    HttpOperation *registerWithMobel(const QString &mobile, const QString &verifyCode, const QString &queryPwd,
                                     const QString &organcode, const QString &cityCode, CompleteBlock complete,
                                     FaultBlock fault);
    HttpOperation *loginWithMobleNum(const QString &mobile, const QString &passWord, CompleteBlock complete,
                                     FaultBlock fault);
    HttpOperation *saveSugestionWithAdviceUser(const QString &adviceUser, const QString &adviceContact,
                                               const QString &adviceContent, CompleteBlock complete, FaultBlock fault);
    // page comes before pageSize, both as ints; queryBindingCardInfoWithmobile takes them as
    // strings in the opposite order.
    HttpOperation *downloadAnswerWithPage(int page, int pageSize, CompleteBlock complete, FaultBlock fault);
    // Latitude comes first here, while collectionChargePointWithconsNo takes longitude first; both
    // are strings.
    HttpOperation *getStakeInfoBySharkItOffWithlatitude(const QString &latitude, const QString &longitude,
                                                        CompleteBlock complete, FaultBlock fault);
    // All six arguments are strings, including the two images, which are passed as the caller
    // encoded them.
    HttpOperation *getAddUserNameAuthenticationWithmobile(const QString &mobile, const QString &contactName,
                                                          const QString &certNo, const QString &certType,
                                                          const QString &imageFront, const QString &imageBack,
                                                          CompleteBlock complete, FaultBlock fault);
    HttpOperation *getqueryAuthenticationInfoWithmobile(const QString &mobile, CompleteBlock complete,
                                                        FaultBlock fault);
    HttpOperation *getqueryMarkVerifyListWithMobile(const QString &mobile, CompleteBlock complete, FaultBlock fault);
    HttpOperation *changeUserMobileWithMobile(const QString &mobile, const QString &newMobile,
                                              const QString &verifyCode, CompleteBlock complete, FaultBlock fault);
    HttpOperation *getOldVerifyCodeWithMobel(const QString &mobile, CompleteBlock complete, FaultBlock fault);
    // mobile comes before smsCode here; registCodeLoginWithsmsCode takes them the other way round.
    HttpOperation *verityWithMobile(const QString &mobile, const QString &smsCode, CompleteBlock complete,
                                    FaultBlock fault);
    HttpOperation *setAlertPayPwdWithMobil(const QString &mobile, const QString &payPwd, CompleteBlock complete,
                                           FaultBlock fault);
    HttpOperation *setUpdatePasswordWithMobil(const QString &mobile, const QString &queryPwd,
                                              const QString &newPassword, CompleteBlock complete, FaultBlock fault);
    // Takes the verify code and the new password, not the old one; setUpdatePasswordWithMobil is
    // the call that takes the current queryPwd.
    HttpOperation *retrieveLoginPasswordWithMobile(const QString &mobile, const QString &verifyCode,
                                                   const QString &newPassword, CompleteBlock complete,
                                                   FaultBlock fault);
    HttpOperation *getOldVerifyForgetCodeWithMobel(const QString &mobile, CompleteBlock complete, FaultBlock fault);
    // smsCode is the first argument and mobile the second.
    HttpOperation *registCodeLoginWithsmsCode(const QString &smsCode, const QString &mobile, CompleteBlock complete,
                                              FaultBlock fault);
    HttpOperation *getOldVerifyFastCodeWithMobel(const QString &mobile, CompleteBlock complete, FaultBlock fault);
    HttpOperation *getOldVerifyPayCodeWithMobel(const QString &mobile, CompleteBlock complete, FaultBlock fault);
    // Same shape as retrieveLoginPasswordWithMobile, with the new pay password in third place.
    HttpOperation *retrievePayPasswordWithMobile(const QString &mobile, const QString &verifyCode,
                                                 const QString &newPayPwd, CompleteBlock complete, FaultBlock fault);
    // Eleven string arguments in a fixed order; alternatingNum and directNum are distinct and easy
    // to swap by mistake.
    HttpOperation *saveErrorCorrectionByChargePileWithconsId(
        const QString &consId, const QString &userName, const QString &mobile, const QString &stakePointName,
        const QString &stakePointAddr, const QString &alternatingNum, const QString &directNum,
        const QString &parkingPlace, const QString &parkingFee, const QString &remark, const QString &openTime,
        CompleteBlock complete, FaultBlock fault);
    HttpOperation *queryDealWithErrorChargePileWithconsId(const QString &consId, CompleteBlock complete,
                                                          FaultBlock fault);
    // The only call whose completion is a ResultBlock rather than a CompleteBlock.
    HttpOperation *updateUserInfoWithAddress(const QString &addr, const QString &consName, const QString &consSex,
                                             const QString &userImageStr, ResultBlock complete, FaultBlock fault);
    HttpOperation *queryChargeCodeOrderInfoWithMobile(const QString &mobile, const QString &isEffect,
                                                      CompleteBlock complete, FaultBlock fault);
    HttpOperation *querySpreChargeInfoWithMobile(const QString &mobile, CompleteBlock complete, FaultBlock fault);
    HttpOperation *quickMarkVerifyChargeWithConsNo(const QString &consNo, const QString &encryptData,
                                                   CompleteBlock complete, FaultBlock fault);
    // timeRange, page and pageSize are ints, while businessType is a string.
    HttpOperation *queryAccountDetailsWithConsNo(const QString &consNo, int timeRange, int page, int pageSize,
                                                 const QString &businessType, CompleteBlock complete,
                                                 FaultBlock fault);
    // pageSize comes before page here, and both are strings.
    HttpOperation *queryBindingCardInfoWithmobile(const QString &mobile, const QString &cardNo,
                                                  const QString &pageSize, const QString &page,
                                                  CompleteBlock complete, FaultBlock fault);
    // cardPwd comes before cardNo here, while UserChargeBindingWithMobile takes cardNo first.
    HttpOperation *removeBindingCardWithMobile(const QString &mobile, const QString &cardPwd, const QString &cardNo,
                                               CompleteBlock complete, FaultBlock fault);
    HttpOperation *UserChargeBindingWithMobile(const QString &mobile, const QString &cardNo, const QString &cardPwd,
                                               CompleteBlock complete, FaultBlock fault);
    // longitude before latitude, then equipNo and collectionType, all as strings.
    HttpOperation *collectionChargePointWithconsNo(const QString &consNo, const QString &longitude,
                                                   const QString &latitude, const QString &equipNo,
                                                   const QString &collectionType, CompleteBlock complete,
                                                   FaultBlock fault);
    HttpOperation *queryChargeCollectionInfoWithconsNo(const QString &consNo, const QString &collectionType,
                                                       const QString &stationSearch, CompleteBlock complete,
                                                       FaultBlock fault);

private:
    // The HTTP way a Call is sent with.
    enum class Way { Get, Post };
    // Which parameter kind a Call uses; Own is the default.
    enum class Params { Own, Shared };
    // Everything send needs for one request besides the callbacks; members left unset give a GET
    // with Own parameters and no token.
    struct Call {
        QString methodName;
        QJsonObject args;
        Way way = Way::Get;
        Params params = Params::Own;
        // nullopt means no token is set for the call; a present value, even an empty one, is a set
        // token.
        std::optional<QString> token = std::nullopt;
    };
    // The shared path that takes a filled Call and the two callbacks and returns the operation's
    // pointer.
    HttpOperation *send(const Call &call, CompleteBlock complete, FaultBlock fault);
    // "getVerifyCode" for one purpose; rows "01" and "03" also send reqtype "02".
    HttpOperation *verifyCode(const QString &consType, const QString &mobile, bool withReqtype, CompleteBlock complete,
                              FaultBlock fault);
    // Shows the reply's "message" in the toast before the caller's completion.
    static CompleteBlock toastingMessage(CompleteBlock complete);
};
