#pragma once

#include "app/KvSimpleManager.h"
#include "support/AppHarness.h"

#include <QtTest>

// The tab shell on its second launch (the first shows the guide pages), with a user logged in as a login reply
// would leave the session.
inline void launchLoggedIn(AppHarness &h, const QJsonObject &extra = {})
{
    h.launch();
    h.relaunch();
    QJsonObject info{{"mobile", "13800138000"}, {"consNo", "9000138000"}, {"queryPwd", "ampora123"},
                     {"balance", "100.00"}, {"balanceIos", "100.00"}, {"paypwdsucc", "1"}, {"isRealname", "1"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        info.insert(it.key(), it.value());
    KvSimpleManager *session = KvSimpleManager::sharedInstance();
    session->setDataWithInfo(info);
    session->setIsLogin(true);
}
