/*
 * Keeps the store in force: the installed store if there is one, else a single keychain store made
 * on the first call and never freed. A store that is destroyed while installed uninstalls itself,
 * so instance() falls back to the keychain.
 */
#include "foundation/CredentialStore.h"

#include "foundation/KeychainCredentialStore.h"

namespace {
CredentialStore *g_installed = nullptr;
}

CredentialStore::~CredentialStore()
{
    if (g_installed == this)
        g_installed = nullptr;
}

CredentialStore *CredentialStore::instance()
{
    if (g_installed)
        return g_installed;
    // The function-local static makes the keychain store once, on first need, and returns the same
    // pointer after that.
    static KeychainCredentialStore *keychain = new KeychainCredentialStore;
    return keychain;
}

void CredentialStore::setInstance(CredentialStore *store)
{
    g_installed = store;
}
