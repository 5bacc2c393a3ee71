#pragma once

// What a logout (on the personal-information page, or after a password change) takes away.
class AccountLogout {
public:
    // Ends the session, and removes what the account left on this device: its password (keychain, user defaults
    // and the one kept in memory), its photos in the documents folder and every cached picture.
    static void clearAccount();
};
