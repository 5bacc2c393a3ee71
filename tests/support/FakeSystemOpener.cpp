/*
 * Installs a recording handler for the object's lifetime; a per-scheme answer wins over the
 * default one. The destructor clears the handler, because it captures this.
 */
#include "support/FakeSystemOpener.h"

#include "device/SystemOpener.h"

FakeSystemOpener::FakeSystemOpener()
{
    SystemOpener::setHandler([this](const QUrl &url) {
        m_urls << url;
        return m_schemeAnswers.value(url.scheme(), m_answer);
    });
}

FakeSystemOpener::~FakeSystemOpener()
{
    SystemOpener::setHandler({});
}
