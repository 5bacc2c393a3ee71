#include "net/HttpTransfer.h"

#include "net/HttpTransport.h"

#include <atomic>

namespace {
std::atomic<int> g_live { 0 };
bool g_earlyRedirectCheck = true;

HttpTransfer::Error errorFor(CURLcode code)
{
    switch (code) {
    case CURLE_OK:
        return HttpTransfer::Error::None;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return HttpTransfer::Error::UnsupportedUrl;
    case CURLE_URL_MALFORMAT:
        return HttpTransfer::Error::BadUrl;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HttpTransfer::Error::HostNotFound;
    case CURLE_COULDNT_CONNECT:
        return HttpTransfer::Error::ConnectionRefused;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpTransfer::Error::TimedOut;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_USE_SSL_FAILED:
        return HttpTransfer::Error::Tls;
    case CURLE_TOO_MANY_REDIRECTS:
        return HttpTransfer::Error::TooManyRedirects;
    case CURLE_FILESIZE_EXCEEDED:
        return HttpTransfer::Error::TooLarge;
    default:
        return HttpTransfer::Error::ConnectionLost;
    }
}
} // namespace

QByteArray HttpTransfer::originOf(const char *base, const char *address) const
{
    CURLU *url = m_curl->url();
    if (!url)
        return {};
    QByteArray origin;
    // The flags libcurl itself reads a Location with, so both sides see the same host.
    if ((!base || m_curl->url_set(url, CURLUPART_URL, base, 0) == CURLUE_OK)
        && m_curl->url_set(url, CURLUPART_URL, address, CURLU_URLENCODE | CURLU_ALLOW_SPACE) == CURLUE_OK) {
        for (const CURLUPart part : { CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT }) {
            char *text = nullptr;
            if (m_curl->url_get(url, part, &text, part == CURLUPART_PORT ? CURLU_DEFAULT_PORT : 0) != CURLUE_OK
                || !text) {
                origin.clear();
                break;
            }
            origin += QByteArray(text).toLower() + ' ';
            m_curl->free(text);
        }
    }
    m_curl->url_cleanup(url);
    return origin;
}

HttpTransfer::HttpTransfer(HttpTransport *transport, QObject *parent)
    : QObject(parent)
    , m_transport(transport)
{
    ++g_live;
}

HttpTransfer::~HttpTransfer()
{
    release();
    --g_live;
}

int HttpTransfer::liveCount()
{
    return g_live;
}

void HttpTransfer::setEarlyRedirectCheckForTesting(bool on)
{
    g_earlyRedirectCheck = on;
}

void HttpTransfer::abort()
{
    m_finished = true;
    release();
}

void HttpTransfer::release()
{
    if (m_transport)
        m_transport->detach(this);
    m_transport = nullptr;
    // A handle or header list exists only once libcurl is loaded.
    if (m_handle)
        m_curl->easy_cleanup(m_handle);
    m_handle = nullptr;
    if (m_headerList)
        m_curl->slist_free_all(m_headerList);
    m_headerList = nullptr;
}

void HttpTransfer::complete(CURLcode code)
{
    if (m_handle)
        m_statusCode = responseCode();
    // libcurl itself declines to follow a redirect to a scheme it was not allowed, before anything of ours sees it.
    if (code == CURLE_UNSUPPORTED_PROTOCOL && m_statusCode >= 300 && m_statusCode < 400)
        m_redirectRefused = true;
    // A refused redirect is the answer: its status fails the request as any other non-2xx would.
    finish(m_tooLarge ? Error::TooLarge : m_redirectRefused ? Error::None : errorFor(code));
}

void HttpTransfer::finish(Error error)
{
    if (m_finished)
        return;
    m_finished = true;
    m_error = error;
    if (m_error == Error::TooLarge)
        m_body = QByteArray();
    release();
    Q_EMIT finished();
}

size_t HttpTransfer::onHeader(char *data, size_t size, size_t count, void *self)
{
    auto *transfer = static_cast<HttpTransfer *>(self);
    const size_t length = size * count;
    // Anything from the server means the request was taken; a later request in the chain is a redirect.
    transfer->m_awaitingAnswer = false;
    // The status as libcurl read it (more loosely than "version SP code SP reason"): what it acts on.
    transfer->m_statusCode = transfer->responseCode();
    const QByteArray line = QByteArray(data, qsizetype(length)).trimmed();
    if (line.startsWith("HTTP/")) {
        // A new response (after a redirect or an interim status) starts over.
        transfer->m_contentType.clear();
    } else if (line.size() > 13 && qstrnicmp(line.constData(), "content-type:", 13) == 0) {
        transfer->m_contentType = line.mid(13).trimmed();
    } else if (g_earlyRedirectCheck && transfer->m_statusCode >= 300 && transfer->m_statusCode < 400 && line.size() >= 9
        && qstrnicmp(line.constData(), "location:", 9) == 0) {
        // Refused early so that nothing connects elsewhere; onBeforeRequest is the check that holds whatever this
        // reading of the Location says.
        if (!transfer->staysOnOrigin(line.mid(9).trimmed())) {
            transfer->m_redirectRefused = true;
            return 0;
        }
    } else if (line.isEmpty() && transfer->m_statusCode >= 200) {
        Q_EMIT transfer->headersReceived();
    }
    Q_EMIT transfer->activity();
    return length;
}

size_t HttpTransfer::onBody(char *data, size_t size, size_t count, void *self)
{
    auto *transfer = static_cast<HttpTransfer *>(self);
    const size_t length = size * count;
    // Counted after decoding, so a small compressed body cannot grow past the cap either.
    if (transfer->m_maxBody > 0 && length > size_t(transfer->m_maxBody - transfer->m_body.size())) {
        transfer->m_tooLarge = true;
        transfer->m_body = QByteArray();
        return 0;
    }
    transfer->m_body.append(data, qsizetype(length));
    Q_EMIT transfer->activity();
    return length;
}

int HttpTransfer::onProgress(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t upNow)
{
    auto *transfer = static_cast<HttpTransfer *>(self);
    if (upNow != transfer->m_uploaded) {
        transfer->m_uploaded = upNow;
        Q_EMIT transfer->activity();
    }
    return 0;
}

bool HttpTransfer::staysOnOrigin(const QByteArray &location) const
{
    // libcurl follows nothing without an address.
    if (location.isEmpty())
        return true;
    char *current = nullptr;
    m_curl->easy_getinfo(m_handle, CURLINFO_EFFECTIVE_URL, &current);
    return !m_origin.isEmpty() && current && originOf(current, location.constData()) == m_origin;
}

int HttpTransfer::responseCode() const
{
    long status = 0;
    m_curl->easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &status);
    return int(status);
}

int HttpTransfer::onBeforeRequest(void *self, char *, char *, int, int)
{
    auto *transfer = static_cast<HttpTransfer *>(self);
    // Curl would send the same request again on a fresh connection after the old one closed unanswered.
    if (transfer->m_awaitingAnswer)
        return CURL_PREREQFUNC_ABORT;
    // Nothing goes out to another origin, whatever status line or Location led here: the address is the one libcurl
    // is about to send to, as it resolved it.
    char *address = nullptr;
    transfer->m_curl->easy_getinfo(transfer->m_handle, CURLINFO_EFFECTIVE_URL, &address);
    if (transfer->m_origin.isEmpty() || !address || transfer->originOf(nullptr, address) != transfer->m_origin) {
        transfer->m_redirectRefused = true;
        return CURL_PREREQFUNC_ABORT;
    }
    transfer->m_awaitingAnswer = true;
    return CURL_PREREQFUNC_OK;
}
