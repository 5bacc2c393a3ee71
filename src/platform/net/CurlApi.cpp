/*
 * Supplies the table of libcurl entry points the network code calls through, instead of linking
 * libcurl directly. The table is either one a test has installed or one bound by name from the
 * opened curl library and accepted only after global initialisation succeeds.
 */
#include "net/CurlApi.h"

#include "foundation/LibraryFunctions.h"

namespace {
// Test table; while set, get() returns it without opening the library.
const CurlApi *g_override = nullptr;
} // namespace

void CurlApi::overrideForTesting(const CurlApi *api)
{
    // Only the pointer is kept, so the table must stay alive while it is in use.
    g_override = api;
}

const CurlApi *CurlApi::get()
{
    if (g_override)
        return g_override;
    // Binds every entry point by its exported name, then accepts the table only when
    // curl_global_init with CURL_GLOBAL_DEFAULT returns CURLE_OK.
    return LibraryFunctions::open<CurlApi>(
        QStringLiteral("curl"), 4,
        [](LibraryFunctions &library, CurlApi &a) {
            library.bind(a.global_init, "curl_global_init");
            library.bind(a.easy_init, "curl_easy_init");
            library.bind(a.easy_setopt, "curl_easy_setopt");
            library.bind(a.easy_getinfo, "curl_easy_getinfo");
            library.bind(a.easy_cleanup, "curl_easy_cleanup");
            library.bind(a.multi_init, "curl_multi_init");
            library.bind(a.multi_setopt, "curl_multi_setopt");
            library.bind(a.multi_add_handle, "curl_multi_add_handle");
            library.bind(a.multi_remove_handle, "curl_multi_remove_handle");
            library.bind(a.multi_assign, "curl_multi_assign");
            library.bind(a.multi_socket_action, "curl_multi_socket_action");
            library.bind(a.multi_info_read, "curl_multi_info_read");
            library.bind(a.multi_cleanup, "curl_multi_cleanup");
            library.bind(a.slist_append, "curl_slist_append");
            library.bind(a.slist_free_all, "curl_slist_free_all");
            library.bind(a.url, "curl_url");
            library.bind(a.url_set, "curl_url_set");
            library.bind(a.url_get, "curl_url_get");
            library.bind(a.url_cleanup, "curl_url_cleanup");
            library.bind(a.free, "curl_free");
        },
        [](const CurlApi &a) { return a.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
}
