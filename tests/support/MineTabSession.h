#pragma once

#include "support/AppHarness.h"

#include <QJsonObject>
#include <QStringList>
#include <memory>

// A test's app on the fakes with the session logged out before and after; it opens the mine tab logged in.
class MineTabSession {
public:
    MineTabSession();
    ~MineTabSession();

    AppHarness &harness() { return *m_harness; }
    static QJsonObject demoAccount();
    // Launches with a stored login the backend accepts and taps "我的"; false when the session was not filled.
    bool openLoggedIn(const QJsonObject &account = demoAccount());
    // The same, then taps each row in turn; false when one is not there.
    bool open(const QStringList &rows);

private:
    std::unique_ptr<AppHarness> m_harness;
};
