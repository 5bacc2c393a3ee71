#pragma once

#include <QString>

// What a logout (on the personal-information page, or after a password change) takes away, and what a login of
// another account takes away first.
class AccountLogout {
public:
    // Ends the session, and removes what the account left on this device.
    static void clearAccount();
    // Called by every login with a mobile number before it stores anything: when the account that last logged in
    // on this device (the stored "username") is another one, what it left goes as at a logout, so the next person
    // finds none of it after a restart. The number becomes the stored "username".
    static void beforeLoginAs(const QString &mobile);

private:
    // Its password (keychain, user defaults and the one kept in memory), its photos in the documents folder with
    // what an interrupted save left of them, and every cached picture.
    static void removeAccountData();
};
