#pragma once

#include <QJsonObject>
#include <QString>

class AppHarness;

// Launches the app with a stored login that the backend accepts, as a person who logged in on an earlier run
// finds it: "islogin" "1", the number in "username", the password in the keychain. The guide pages are past.
namespace LoggedInLaunch {
// The demo account's login "data".
QJsonObject account();
// True once the silent login has filled the session; the recorded requests are then cleared.
bool launch(AppHarness &harness, const QJsonObject &account = LoggedInLaunch::account(),
    const QString &password = QStringLiteral("oldpass12"));
} // namespace LoggedInLaunch
