#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// The logged-in user's session, in memory only: every launch starts logged out.
class KvSimpleManager {
public:
    static KvSimpleManager *sharedInstance();

    // The account a login reply logs in: its "data" when "result" is 1 and "data" is an object that gives the
    // account's mobile number. A success without it logs nobody in, as does a refusal: nullopt.
    static std::optional<QJsonObject> loginAccount(const QJsonObject &reply);
    // The text for a success that came without the account.
    static const QString kNoAccountMessage; // "服务器错误!"
    // Fills the session from a login reply's "data". What a logout leaves of another account's (the pending
    // edits of the personal information, the real-name record, the card being unbound) is emptied first.
    void setDataWithInfo(const QJsonObject &info);
    // false also empties the account fields.
    void setIsLogin(bool isLogin);
    // Fills the real-name record from the "data" of the real-name query.
    void setInquiryInfo(const QJsonObject &info);
    void setUpPersonalCenter(const QJsonObject &info);

    bool validateMobile(const QString &text) const;
    bool validatePassword(const QString &text) const;
    static bool validateIdentityCard(const QString &text);
    bool validateChinessWord(const QString &text) const;
    bool validateTextField(const QString &text) const;
    bool validateEmail(const QString &text) const;
    bool validateQQ(const QString &text) const;
    bool validateMoney(const QString &text) const;
    bool validateNumber(const QString &text) const;

    bool isLogin = false;
    bool isOnOff = false;

    QString mobile, queryPwd, consNo, consId, token, organcode, cityCode, balance, paypwdsucc, payPwd, cardNo, cardPwd;
    QString chuanzhi, consName, consSex, addr, userImageUrl, addText, nameText, isRealname;
    QString verifyStatus, verifyManualStatus, certNo, contactName, imageFront, imageBack, verifyRemark;
    QString aid, createTime, verifyTime, longitude, latitude, equipNo, collectionType, stationSearch, page, pageSize;
    QString CollectId, appPopularizeUrl;
    // Declared by the account model; nothing fills or reads them.
    QString balanceIos, pswpay, imageName, userImageStr;

private:
    KvSimpleManager() = default;
    void takeConsSex(const QJsonObject &info);
    void forgetKeptFields();

    // The account whose values the session keeps across a logout.
    QString m_keptFor;
};
