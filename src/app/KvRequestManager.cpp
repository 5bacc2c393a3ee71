/*
 * Wraps the app's calls to its info service. Each public method packs its fields into a JSON
 * object and hands send a Call holding the server method, the arguments, the HTTP verb, which
 * parameter map to use and an optional token. send writes methodName, jsonString and token into
 * that map, starts a GET or POST against AppConfig::kAppInfoURL through CommonRequestManager, and
 * returns the operation. Calls marked Params::Shared write into the TqTools singleton's
 * dictionary, which HttpObject's builders also fill and return, so keys such as a token outlive
 * the request.
 */
#include "app/KvRequestManager.h"

#include "app/AppConfig.h"
#include "app/KvSimpleManager.h"
#include "app/PmMessageView.h"
#include "app/TqTools.h"
#include "foundation/Json.h"

namespace {
// Builds a JSON object whose values are all strings, and a repeated key keeps its last value.
// Methods that need numbers insert them separately or build the object directly.
QJsonObject texts(std::initializer_list<std::pair<const char *, QString>> members)
{
    QJsonObject out;
    for (const auto &[key, value] : members)
        out.insert(QLatin1String(key), value);
    return out;
}
} // namespace

KvRequestManager::KvRequestManager(QObject *parent)
    : QObject(parent)
{
}

// Returns the HttpOperation started by CommonRequestManager; complete and fault are moved through
// untouched.
HttpOperation *KvRequestManager::send(const Call &call, CompleteBlock complete, FaultBlock fault)
{
    // own lives only for this call, so a Params::Own request starts from an empty map and leaves
    // nothing behind.
    HttpClient::Parameters own;
    // The reference selects either the shared singleton dictionary or the local map. The inserts
    // below then change that shared state for later callers too.
    HttpClient::Parameters &params = call.params == Params::Shared ? TqTools::shanreQueltInstance()->dataDictionary : own;
    // methodName and jsonString are always overwritten, so two Shared calls in a row leave only
    // the second call's values.
    params.insert(QStringLiteral("methodName"), call.methodName);
    // Every field rides inside this single serialised parameter rather than as its own key.
    params.insert(QStringLiteral("jsonString"), TqTools::shanreQueltInstance()->dictionaryToJson(call.args));
    // Without a token no token key is written, but on the shared map a token left by an earlier
    // call stays in place.
    if (call.token)
        params.insert(QStringLiteral("token"), *call.token);
    // Only Way::Post chooses POST; every other value falls through to GET.
    if (call.way == Way::Post)
        return CommonRequestManager::POST(AppConfig::kAppInfoURL(), params, this, std::move(complete), std::move(fault));
    return CommonRequestManager::GET(AppConfig::kAppInfoURL(), params, this, std::move(complete), std::move(fault));
}

// Wraps complete for getVerifyCodeWithMobel and getPayVerifyCodeWithMobel only; every other method
// passes complete straight to send.
KvRequestManager::CompleteBlock KvRequestManager::toastingMessage(CompleteBlock complete)
{
    // The caller's completion is moved into the lambda, so the returned block owns it. The toast
    // shows before the caller's block runs, and an empty block is skipped.
    return [complete = std::move(complete)](const QJsonObject &reply) {
        PmMessageView::sharedInstance()->showMessage(Json::text(reply.value(QLatin1String("message"))), true);
        if (complete)
            complete(reply);
    };
}

HttpOperation *KvRequestManager::verifyCode(const QString &consType, const QString &mobile, bool withReqtype,
                                            CompleteBlock complete, FaultBlock fault)
{
    // Each public wrapper below passes its own fixed consType.
    QJsonObject args = texts({{"consType", consType}, {"mobile", mobile}});
    // Of the six wrappers, only getVerifyCodeWithMobel and getOldVerifyCodeWithMobel ask for the
    // reqtype field.
    if (withReqtype)
        args.insert(QStringLiteral("reqtype"), QStringLiteral("02"));
    // The Call carries only a name and arguments, so the verb and map come from Call's defaults.
    return send({QStringLiteral("getVerifyCode"), args}, std::move(complete), std::move(fault));
}

HttpOperation *KvRequestManager::getTokenStrAndCompleteBlock(CompleteBlock complete, FaultBlock fault)
{
    // Bypasses send. A fresh map holding only methodName goes to the token URL, so no jsonString
    // or token is sent and the shared dictionary is untouched.
    const HttpClient::Parameters params{{QStringLiteral("methodName"), QStringLiteral("getTokenStr")}};
    return CommonRequestManager::GET(AppConfig::kTokenURL(), params, this, std::move(complete), std::move(fault));
}

HttpOperation *KvRequestManager::getWeiXinAppPayAcountRechargeOrdersWithMobile(const QString &mobile,
                                                                               const QString &money,
                                                                               const QString &token,
                                                                               CompleteBlock complete, FaultBlock fault)
{
    // Uses the shared map, so the token given here remains in the TqTools dictionary after the
    // call.
    return send({QStringLiteral("getWeiXinAppPayAcountRechargeOrders"), texts({{"mobile", mobile}, {"money", money}}),
                 Way::Get, Params::Shared, token},
                std::move(complete), std::move(fault));
}

HttpOperation *KvRequestManager::getAcountRechargeOrdersWithMoney(double money, const QString &mobile, int chareType,
                                                                  const QString &payWord, int bankType,
                                                                  const QString &token, CompleteBlock complete,
                                                                  FaultBlock fault)
{
    // money, chareType and bankType stay JSON numbers here, unlike values built with texts(). The
    // payWord argument is sent under the key payPwd.
    QJsonObject args{{QStringLiteral("money"), money},
                     {QStringLiteral("mobile"), mobile},
                     {QStringLiteral("chareType"), chareType},
                     {QStringLiteral("payPwd"), payWord},
                     {QStringLiteral("bankType"), bankType}};
    // Shared map with a token, so HttpObject builders called afterwards return this token as well.
    return send({QStringLiteral("getAcountRechargeOrders"), args, Way::Get, Params::Shared, token},
                std::move(complete), std::move(fault));
}

HttpOperation *KvRequestManager::queryDefaultOrderBalanceInfoWithConsNo(const QString &consNo, CompleteBlock complete,
                                                                        FaultBlock fault)
{
    // Only consNo is sent, using Call's default verb and map.
    return send({QStringLiteral("queryDefaultOrderBalanceInfo"), texts({{"consNo", consNo}})}, std::move(complete),
                std::move(fault));
}

HttpOperation *KvRequestManager::getAcountNoCardChargingOrdersWithMobile(const QString &mobile, const QString &payPwd,
                                                                         double money, const QString &chareType,
                                                                         const QString &bankType, const QString &token,
                                                                         CompleteBlock complete, FaultBlock fault)
{
    // money is added after texts(), so it goes out as a JSON number, for example 12.5 rather than
    // "12.5".
    QJsonObject args = texts({{"mobile", mobile}, {"payPwd", payPwd}, {"chareType", chareType}, {"bankType", bankType}});
    args.insert(QStringLiteral("money"), money);
    // Params::Own keeps this token out of the shared dictionary.
    return send({QStringLiteral("getAcountNoCardChargingOrders"), args, Way::Get, Params::Own, token},
                std::move(complete), std::move(fault));
}

HttpOperation *KvRequestManager::insertPrechargeOrderWithMobile(const QString &mobile, const QString &payPwd,
                                                                const QString &money, const QString &chargeType,
                                                                const QString &token, CompleteBlock complete,
                                                                FaultBlock fault)
{
    // Here money is text, while the no-card order above sends it as a number, so callers must
    // format it themselves.
    return send({QStringLiteral("insertPrechargeOrder"),
                 texts({{"mobile", mobile}, {"payPwd", payPwd}, {"money", money}, {"chargeType", chargeType}}),
                 Way::Get, Params::Own, token},
                std::move(complete), std::move(fault));
}

HttpOperation *KvRequestManager::queryCommonStationWithConsNo(const QString &consNo, CompleteBlock complete,
                                                              FaultBlock fault)
{
    // Same shape as queryDefaultOrderBalanceInfoWithConsNo: a single consNo field.
    return send({QStringLiteral("queryCommonStation"), texts({{"consNo", consNo}})}, std::move(complete),
                std::move(fault));
}

HttpOperation *KvRequestManager::getVerifyCodeWithMobel(const QString &mobile, CompleteBlock complete, FaultBlock fault)
{
    // Shows the reply's message as a toast, then runs complete, and adds the reqtype field.
    return verifyCode(QStringLiteral("01"), mobile, true, toastingMessage(std::move(complete)), std::move(fault));
}

HttpOperation *KvRequestManager::getPayVerifyCodeWithMobel(const QString &mobile, CompleteBlock complete,
                                                           FaultBlock fault)
{
    // Shows a toast like the wrapper above but sends no reqtype.
    return verifyCode(QStringLiteral("05"), mobile, false, toastingMessage(std::move(complete)), std::move(fault));
}

HttpOperation *KvRequestManager::registerWithMobel(const QString &mobile, const QString &verifyCode,
                                                   const QString &queryPwd, const QString &organcode,
                                                   const QString &cityCode, CompleteBlock complete, FaultBlock fault)
{
    // reqtype is fixed at "02"; the other five fields are sent as given, empty ones included.
    return send({QStringLiteral("registerAccount"), texts({{"mobile", mobile},
                                                           {"verifyCode", verifyCode},
                                                           {"queryPwd", queryPwd},
                                                           {"organcode", organcode},
                                                           {"cityCode", cityCode},
                                                           {"reqtype", QStringLiteral("02")}})},
                std::move(complete), std::move(fault));
}

HttpOperation *KvRequestManager::loginWithMobleNum(const QString &mobile, const QString &passWord,
                                                   CompleteBlock complete, FaultBlock fault)
{
    // passWord goes out under the key queryPwd, the same key updatePassword uses for the current
    // password.
    return send({QStringLiteral("login"), texts({{"mobile", mobile}, {"queryPwd", passWord}})}, std::move(complete),
                std::move(fault));
}

HttpOperation *KvRequestManager::saveSugestionWithAdviceUser(const QString &adviceUser, const QString &adviceContact,
                                                             const QString &adviceContent, CompleteBlock complete,
                                                             FaultBlock fault)
{
    return send({QStringLiteral("addUserAdviceInfo"), texts({{"adviceUser", adviceUser},
                                                             {"adviceContact", adviceContact},
                                                             {"adviceContent", adviceContent},
                                                             {"reqtype", QStringLiteral("02")}})},
                std::move(complete), std::move(fault));
}

HttpOperation *KvRequestManager::downloadAnswerWithPage(int page, int pageSize, CompleteBlock complete,
                                                        FaultBlock fault)
{
    // page and pageSize go out as JSON numbers. For page 1 and pageSize 10 the arguments are
    // {"page":1,"pageSize":10}.
    return send({QStringLiteral("queryCommonQuestion"),
                 QJsonObject{{QStringLiteral("page"), page}, {QStringLiteral("pageSize"), pageSize}}},
                std::move(complete), std::move(fault));
}

HttpOperation *KvRequestManager::getStakeInfoBySharkItOffWithlatitude(const QString &latitude,
                                                                      const QString &longitude,
                                                                      CompleteBlock complete, FaultBlock fault)
{
    // The coordinates are passed as text, exactly as the caller formatted them.
    return send({QStringLiteral("getStakeInfoBySharkItOff"), texts({{"latitude", latitude}, {"longitude", longitude}})},
                std::move(complete), std::move(fault));
}

HttpOperation *KvRequestManager::getAddUserNameAuthenticationWithmobile(
    const QString &mobile, const QString &contactName, const QString &certNo, const QString &certType,
    const QString &imageFront, const QString &imageBack, CompleteBlock complete, FaultBlock fault)
{
    // This and updateUserInfoWithAddress are the only Way::Post calls; the two image fields travel
    // as strings inside jsonString.
    return send({QStringLiteral("addUserNameAuthentication"), texts({{"mobile", mobile},
                                                                     {"contactName", contactName},
                                                                     {"certNo", certNo},
                                                                     {"certType", certType},
                                                                     {"imageFront", imageFront},
                                                                     {"imageBack", imageBack}}),
                 Way::Post},
                std::move(complete), std::move(fault));
}

HttpOperation *KvRequestManager::getqueryAuthenticationInfoWithmobile(const QString &mobile, CompleteBlock complete,
                                                                      FaultBlock fault)
{
    return send({QStringLiteral("queryAuthenticationInfo"), texts({{"mobile", mobile}})}, std::move(complete),
                std::move(fault));
}

HttpOperation *KvRequestManager::getqueryMarkVerifyListWithMobile(const QString &mobile, CompleteBlock complete,
                                                                  FaultBlock fault)
{
    // Mirrors the authentication query above: a single mobile field with the default verb and map.
    return send({QStringLiteral("queryMarkVerifyList"), texts({{"mobile", mobile}})}, std::move(complete),
                std::move(fault));
}

HttpOperation *KvRequestManager::changeUserMobileWithMobile(const QString &mobile, const QString &newMobile,
                                                            const QString &verifyCode, CompleteBlock complete,
                                                            FaultBlock fault)
{
    // The current mobile, the new mobile and the code are sent together; nothing in the session is
    // updated by this method.
    return send({QStringLiteral("changeUserMobile"),
                 texts({{"mobile", mobile}, {"newMobile", newMobile}, {"verifyCode", verifyCode}})},
                std::move(complete), std::move(fault));
}

HttpOperation *KvRequestManager::getOldVerifyCodeWithMobel(const QString &mobile, CompleteBlock complete,
                                                           FaultBlock fault)
{
    // Unlike getVerifyCodeWithMobel, this adds reqtype but shows no toast, so complete receives
    // the raw reply.
    return verifyCode(QStringLiteral("03"), mobile, true, std::move(complete), std::move(fault));
}

HttpOperation *KvRequestManager::verityWithMobile(const QString &mobile, const QString &smsCode,
                                                  CompleteBlock complete, FaultBlock fault)
{
    // The code goes under smsCode, while the account changes below use verifyCode.
    return send({QStringLiteral("verifySMSCode"), texts({{"mobile", mobile}, {"smsCode", smsCode}})},
                std::move(complete), std::move(fault));
}

HttpOperation *KvRequestManager::setAlertPayPwdWithMobil(const QString &mobile, const QString &payPwd,
                                                         CompleteBlock complete, FaultBlock fault)
{
    // Sends only mobile and payPwd; no verify code is part of this request.
    return send({QStringLiteral("setAlertPayPwd"), texts({{"mobile", mobile}, {"payPwd", payPwd}})},
                std::move(complete), std::move(fault));
}

HttpOperation *KvRequestManager::setUpdatePasswordWithMobil(const QString &mobile, const QString &queryPwd,
                                                            const QString &newPassword, CompleteBlock complete,
                                                            FaultBlock fault)
{
    // The old and new passwords are sent together as queryPwd and newPassword.
    return send({QStringLiteral("updatePassword"),
                 texts({{"mobile", mobile}, {"queryPwd", queryPwd}, {"newPassword", newPassword}})},
                std::move(complete), std::move(fault));
}

HttpOperation *KvRequestManager::retrieveLoginPasswordWithMobile(const QString &mobile, const QString &verifyCode,
                                                                 const QString &newPassword, CompleteBlock complete,
                                                                 FaultBlock fault)
{
    // Takes a verify code in place of the old password.
    return send({QStringLiteral("retrieveLoginPassword"),
                 texts({{"mobile", mobile}, {"verifyCode", verifyCode}, {"newPassword", newPassword}})},
                std::move(complete), std::move(fault));
}

HttpOperation *KvRequestManager::getOldVerifyForgetCodeWithMobel(const QString &mobile, CompleteBlock complete,
                                                                 FaultBlock fault)
{
    // No toast and no reqtype, like the two wrappers after registCodeLoginWithsmsCode.
    return verifyCode(QStringLiteral("04"), mobile, false, std::move(complete), std::move(fault));
}

HttpOperation *KvRequestManager::registCodeLoginWithsmsCode(const QString &smsCode, const QString &mobile,
                                                            CompleteBlock complete, FaultBlock fault)
{
    // The arguments come smsCode first and mobile second, the reverse of verityWithMobile.
    return send({QStringLiteral("registCodeLogin"), texts({{"smsCode", smsCode}, {"mobile", mobile}})},
                std::move(complete), std::move(fault));
}

HttpOperation *KvRequestManager::getOldVerifyFastCodeWithMobel(const QString &mobile, CompleteBlock complete,
                                                               FaultBlock fault)
{
    return verifyCode(QStringLiteral("02"), mobile, false, std::move(complete), std::move(fault));
}

HttpOperation *KvRequestManager::getOldVerifyPayCodeWithMobel(const QString &mobile, CompleteBlock complete,
                                                              FaultBlock fault)
{
    // Plain variant with no toast and no reqtype; complete gets the raw reply.
    return verifyCode(QStringLiteral("06"), mobile, false, std::move(complete), std::move(fault));
}

HttpOperation *KvRequestManager::retrievePayPasswordWithMobile(const QString &mobile, const QString &verifyCode,
                                                               const QString &newPayPwd, CompleteBlock complete,
                                                               FaultBlock fault)
{
    // The new pay password goes under newPayPwd, not the payPwd key used by
    // setAlertPayPwdWithMobil.
    return send({QStringLiteral("retrievePayPassword"),
                 texts({{"mobile", mobile}, {"verifyCode", verifyCode}, {"newPayPwd", newPayPwd}})},
                std::move(complete), std::move(fault));
}

HttpOperation *KvRequestManager::saveErrorCorrectionByChargePileWithconsId(
    const QString &consId, const QString &userName, const QString &mobile, const QString &stakePointName,
    const QString &stakePointAddr, const QString &alternatingNum, const QString &directNum,
    const QString &parkingPlace, const QString &parkingFee, const QString &remark, const QString &openTime,
    CompleteBlock complete, FaultBlock fault)
{
    // Eleven fields, all text and all sent even when empty, with the default verb and map.
    return send({QStringLiteral("saveErrorCorrectionByChargePile"), texts({{"consId", consId},
                                                                           {"userName", userName},
                                                                           {"mobile", mobile},
                                                                           {"stakePointName", stakePointName},
                                                                           {"stakePointAddr", stakePointAddr},
                                                                           {"alternatingNum", alternatingNum},
                                                                           {"directNum", directNum},
                                                                           {"parkingPlace", parkingPlace},
                                                                           {"parkingFee", parkingFee},
                                                                           {"remark", remark},
                                                                           {"openTime", openTime}})},
                std::move(complete), std::move(fault));
}

HttpOperation *KvRequestManager::queryDealWithErrorChargePileWithconsId(const QString &consId, CompleteBlock complete,
                                                                        FaultBlock fault)
{
    // Only consId is sent.
    return send({QStringLiteral("queryDealWithErrorChargePile"), texts({{"consId", consId}})}, std::move(complete),
                std::move(fault));
}

HttpOperation *KvRequestManager::updateUserInfoWithAddress(const QString &addr, const QString &consName,
                                                           const QString &consSex, const QString &userImageStr,
                                                           ResultBlock complete, FaultBlock fault)
{
    QString sex;
    // The first accepted label maps to "0" and the second to "1". Any other text, empty included,
    // sends consSex as an empty string.
    if (consSex == QStringLiteral("男"))
        sex = QStringLiteral("0");
    else if (consSex == QStringLiteral("女"))
        sex = QStringLiteral("1");
    KvSimpleManager *session = KvSimpleManager::sharedInstance();
    // mobile comes from the session singleton, not from an argument, so the session must already
    // hold it.
    const QJsonObject args = texts({{"mobile", session->mobile},
                                    {"addr", addr},
                                    {"consName", consName},
                                    {"consSex", sex},
                                    {"userImageStr", userImageStr}});
    // Wraps the caller's ResultBlock, which receives only the reply's result value, not the whole
    // reply.
    auto onReply = [complete = std::move(complete)](const QJsonObject &reply) {
        const QJsonValue result = reply.value(QLatin1String("result"));
        // The session is touched only when result reads as 1. For result 0, complete still runs
        // with that value and nothing is stored.
        if (Json::integer(result) == 1) {
            KvSimpleManager *s = KvSimpleManager::sharedInstance();
            s->consName = Json::text(reply.value(QLatin1String("consName")));
            // A reply without a "data" object must not empty the session.
            const QJsonValue data = reply.value(QLatin1String("data"));
            // isObject() also rejects an array or a plain value under data.
            if (data.isObject())
                s->setDataWithInfo(data.toObject());
        }
        // For example, a reply {"result":1,"consName":"A"} with no data sets the session consName
        // to A, leaves the session data untouched, and hands 1 to complete.
        if (complete)
            complete(result);
    };
    // Posts with the wrapper, so the session update runs before the caller's block.
    return send({QStringLiteral("updateUserInfo"), args, Way::Post}, std::move(onReply), std::move(fault));
}

HttpOperation *KvRequestManager::queryChargeCodeOrderInfoWithMobile(const QString &mobile, const QString &isEffect,
                                                                    CompleteBlock complete, FaultBlock fault)
{
    // isEffect is a text filter passed through unchanged.
    return send({QStringLiteral("queryChargeCodeOrderInfo"), texts({{"mobile", mobile}, {"isEffect", isEffect}})},
                std::move(complete), std::move(fault));
}

HttpOperation *KvRequestManager::querySpreChargeInfoWithMobile(const QString &mobile, CompleteBlock complete,
                                                               FaultBlock fault)
{
    return send({QStringLiteral("querySpreChargeInfo"), texts({{"mobile", mobile}})}, std::move(complete),
                std::move(fault));
}

HttpOperation *KvRequestManager::quickMarkVerifyChargeWithConsNo(const QString &consNo, const QString &encryptData,
                                                                 CompleteBlock complete, FaultBlock fault)
{
    // encryptData is forwarded as an opaque string inside jsonString.
    return send({QStringLiteral("quickMarkVerifyCharge"), texts({{"consNo", consNo}, {"encryptData", encryptData}})},
                std::move(complete), std::move(fault));
}

HttpOperation *KvRequestManager::queryAccountDetailsWithConsNo(const QString &consNo, int timeRange, int page,
                                                               int pageSize, const QString &businessType,
                                                               CompleteBlock complete, FaultBlock fault)
{
    // timeRange, page and pageSize are JSON numbers, while businessType stays text.
    const QJsonObject args{{QStringLiteral("consNo"), consNo},
                           {QStringLiteral("timeRange"), timeRange},
                           {QStringLiteral("page"), page},
                           {QStringLiteral("pageSize"), pageSize},
                           {QStringLiteral("businessType"), businessType}};
    return send({QStringLiteral("queryAccountDetails"), args}, std::move(complete), std::move(fault));
}

HttpOperation *KvRequestManager::queryBindingCardInfoWithmobile(const QString &mobile, const QString &cardNo,
                                                                const QString &pageSize, const QString &page,
                                                                CompleteBlock complete, FaultBlock fault)
{
    // Paging is text here, unlike queryAccountDetailsWithConsNo.
    return send({QStringLiteral("queryBindingCardInfo"),
                 texts({{"mobile", mobile}, {"cardNo", cardNo}, {"pageSize", pageSize}, {"page", page}})},
                std::move(complete), std::move(fault));
}

HttpOperation *KvRequestManager::removeBindingCardWithMobile(const QString &mobile, const QString &cardPwd,
                                                             const QString &cardNo, CompleteBlock complete,
                                                             FaultBlock fault)
{
    // Three text fields; cardPwd travels inside jsonString like the other values.
    return send({QStringLiteral("removeBindingCard"),
                 texts({{"mobile", mobile}, {"cardPwd", cardPwd}, {"cardNo", cardNo}})},
                std::move(complete), std::move(fault));
}

HttpOperation *KvRequestManager::UserChargeBindingWithMobile(const QString &mobile, const QString &cardNo,
                                                             const QString &cardPwd, CompleteBlock complete,
                                                             FaultBlock fault)
{
    // Uses the same method and keys as HttpObject::UserChargeBindingWithMobile, but this one also
    // sends the request.
    return send({QStringLiteral("userChargeBinding"),
                 texts({{"mobile", mobile}, {"cardNo", cardNo}, {"cardPwd", cardPwd}})},
                std::move(complete), std::move(fault));
}

HttpOperation *KvRequestManager::collectionChargePointWithconsNo(const QString &consNo, const QString &longitude,
                                                                 const QString &latitude, const QString &equipNo,
                                                                 const QString &collectionType,
                                                                 CompleteBlock complete, FaultBlock fault)
{
    // Matches HttpObject's builder of the same name field for field, and this one sends the
    // request.
    return send({QStringLiteral("collectionChargePoint"), texts({{"consNo", consNo},
                                                                 {"longitude", longitude},
                                                                 {"latitude", latitude},
                                                                 {"equipNo", equipNo},
                                                                 {"collectionType", collectionType}})},
                std::move(complete), std::move(fault));
}

HttpOperation *KvRequestManager::queryChargeCollectionInfoWithconsNo(const QString &consNo,
                                                                     const QString &collectionType,
                                                                     const QString &stationSearch,
                                                                     CompleteBlock complete, FaultBlock fault)
{
    // Sends the same three text fields under queryChargeCollectionInfo as the HttpObject builder
    // of the same name.
    return send({QStringLiteral("queryChargeCollectionInfo"),
                 texts({{"consNo", consNo}, {"collectionType", collectionType}, {"stationSearch", stationSearch}})},
                std::move(complete), std::move(fault));
}
