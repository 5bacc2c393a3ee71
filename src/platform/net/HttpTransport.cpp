#include "net/HttpTransport.h"

#include "net/HttpTransfer.h"
#include "ui/FirstFrame.h"

#include <QSocketNotifier>

// The notifiers of one socket curl watches.
struct HttpTransport::Watch {
    QSocketNotifier *read = nullptr;
    QSocketNotifier *write = nullptr;
};

namespace {
void retire(QSocketNotifier *notifier)
{
    if (!notifier)
        return;
    notifier->setEnabled(false);
    // Curl may drop a socket from inside that socket's own notification.
    notifier->deleteLater();
}
} // namespace

HttpTransport::HttpTransport(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this]() { socketReady(CURL_SOCKET_TIMEOUT, 0); });
}

HttpTransport::~HttpTransport()
{
    // Transfers end here, while the multi handle they belong to still exists; their owners only see them aborted.
    const auto running = m_running;
    for (HttpTransfer *transfer : running)
        transfer->release();
    m_running.clear();
    if (m_multi)
        m_curl->multi_cleanup(m_multi);
}

HttpTransfer *HttpTransport::send(
    const QByteArray &method, const QUrl &url, const QByteArray &body, qint64 maxBodyBytes, QObject *parent)
{
    auto *transfer = new HttpTransfer(this, parent);
    transfer->m_maxBody = maxBodyBytes;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        endLater(transfer, HttpTransfer::Error::UnsupportedUrl);
        return transfer;
    }
    m_running.append(transfer);
    // Loading libcurl and connecting wait for the first frame at launch.
    FirstFrame::after(transfer, [this, transfer, method, url, body]() {
        if (transfer->m_transport == this && !transfer->m_finished)
            begin(transfer, method, url, body);
    });
    return transfer;
}

HttpTransfer::Error HttpTransport::ensureMulti()
{
    if (m_multi)
        return HttpTransfer::Error::None;
    if (!m_curl)
        m_curl = CurlApi::get();
    m_multi = m_curl ? m_curl->multi_init() : nullptr;
    if (!m_multi)
        return HttpTransfer::Error::ConnectionLost;
    // Without its callbacks nothing would drive a transfer before its deadline.
    const bool taken = m_curl->multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &HttpTransport::onSocket) == CURLM_OK
        && m_curl->multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this) == CURLM_OK
        && m_curl->multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &HttpTransport::onTimer) == CURLM_OK
        && m_curl->multi_setopt(m_multi, CURLMOPT_TIMERDATA, this) == CURLM_OK;
    if (!taken) {
        m_curl->multi_cleanup(m_multi);
        m_multi = nullptr;
        return HttpTransfer::Error::OptionRefused;
    }
    return HttpTransfer::Error::None;
}

void HttpTransport::begin(HttpTransfer *transfer, const QByteArray &method, const QUrl &url, const QByteArray &body)
{
    const HttpTransfer::Error unready = ensureMulti();
    if (unready != HttpTransfer::Error::None) {
        endLater(transfer, unready);
        return;
    }
    CURL *easy = m_curl->easy_init();
    if (!easy) {
        endLater(transfer, HttpTransfer::Error::ConnectionLost);
        return;
    }
    transfer->m_curl = m_curl;
    transfer->m_handle = easy;
    // The rules of the transport (one origin, one send, the body's cap, loopback without a proxy) rest on these
    // options, and the request on the rest: a libcurl that refuses one is not given the request at all.
    bool refused = false;
    const auto setopt = [this, &refused](CURL *handle, CURLoption option, auto value) {
        if (m_curl->easy_setopt(handle, option, value) != CURLE_OK)
            refused = true;
    };
    const auto addHeader = [this, transfer, &refused](const char *line) {
        // A failed append leaves the list as it was, for release() to free.
        if (curl_slist *list = m_curl->slist_append(transfer->m_headerList, line))
            transfer->m_headerList = list;
        else
            refused = true;
    };
    const QByteArray address = url.toEncoded();
    setopt(easy, CURLOPT_URL, address.constData());
    setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects stay on the request's own scheme, host and port (checked before every request libcurl sends), so
    // a form body never goes to another server and https never turns into http.
    transfer->m_origin = transfer->originOf(nullptr, address.constData());
    const bool https = url.scheme().toLower() == QLatin1String("https");
    setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http");
    setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    setopt(easy, CURLOPT_MAXREDIRS, 50L);
    setopt(easy, CURLOPT_NOSIGNAL, 1L);
    setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // A declared length past the cap ends the transfer before its body; the decoded size is counted as it arrives.
    if (transfer->m_maxBody > 0)
        setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(transfer->m_maxBody));
    // The agent Qt's stack announced, which the backend has seen so far.
    setopt(easy, CURLOPT_USERAGENT, "Mozilla/5.0");
    // Proxies come from the environment (http_proxy, https_proxy, ALL_PROXY, no_proxy) as libcurl reads them.
    // Loopback never goes through one: a proxy cannot reach this machine's own servers (the development backend).
    QByteArray noProxy = qEnvironmentVariableIsSet("no_proxy") ? qgetenv("no_proxy") : qgetenv("NO_PROXY");
    if (noProxy.trimmed() != "*")
        noProxy += QByteArray(noProxy.trimmed().isEmpty() ? "" : ",") + "localhost,127.0.0.0/8,::1";
    setopt(easy, CURLOPT_NOPROXY, noProxy.constData());
    // A proxy's answer to CONNECT is not the server's reply.
    setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    if (method == "POST") {
        setopt(easy, CURLOPT_POST, 1L);
        setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
        setopt(easy, CURLOPT_COPYPOSTFIELDS, body.constData());
        addHeader("Content-Type: application/x-www-form-urlencoded");
    } else {
        setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    // The body goes with the headers, without waiting for a "100 Continue".
    addHeader("Expect:");
    setopt(easy, CURLOPT_HTTPHEADER, transfer->m_headerList);
    setopt(easy, CURLOPT_PRIVATE, transfer);
    setopt(easy, CURLOPT_HEADERFUNCTION, &HttpTransfer::onHeader);
    setopt(easy, CURLOPT_HEADERDATA, transfer);
    setopt(easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::onBody);
    setopt(easy, CURLOPT_WRITEDATA, transfer);
    setopt(easy, CURLOPT_NOPROGRESS, 0L);
    setopt(easy, CURLOPT_XFERINFOFUNCTION, &HttpTransfer::onProgress);
    setopt(easy, CURLOPT_XFERINFODATA, transfer);
    setopt(easy, CURLOPT_PREREQFUNCTION, &HttpTransfer::onBeforeRequest);
    setopt(easy, CURLOPT_PREREQDATA, transfer);
    if (refused) {
        endLater(transfer, HttpTransfer::Error::OptionRefused);
        return;
    }
    // A handle the multi does not take would wait for its deadline with nobody driving it.
    if (m_curl->multi_add_handle(m_multi, easy) != CURLM_OK)
        endLater(transfer, HttpTransfer::Error::NotTaken);
}

void HttpTransport::endLater(HttpTransfer *transfer, HttpTransfer::Error error)
{
    transfer->release();
    // begin() may run inside send(), before the owner has connected to the transfer's signals.
    QMetaObject::invokeMethod(
        transfer, [transfer, error]() { transfer->finish(error); }, Qt::QueuedConnection);
}

void HttpTransport::detach(HttpTransfer *transfer)
{
    m_running.removeOne(transfer);
    if (transfer->m_handle)
        m_curl->multi_remove_handle(m_multi, transfer->m_handle);
}

int HttpTransport::onSocket(CURL *, curl_socket_t socket, int what, void *self, void *watchp)
{
    auto *transport = static_cast<HttpTransport *>(self);
    auto *watch = static_cast<Watch *>(watchp);
    if (what == CURL_POLL_REMOVE) {
        // Curl forgets the socket (and what was assigned to it) right after this call.
        if (watch) {
            retire(watch->read);
            retire(watch->write);
            delete watch;
        }
        return 0;
    }
    if (!watch) {
        watch = new Watch;
        transport->m_curl->multi_assign(transport->m_multi, socket, watch);
    }
    const bool wantRead = what == CURL_POLL_IN || what == CURL_POLL_INOUT;
    const bool wantWrite = what == CURL_POLL_OUT || what == CURL_POLL_INOUT;
    if (wantRead && !watch->read) {
        watch->read = new QSocketNotifier(qintptr(socket), QSocketNotifier::Read, transport);
        connect(watch->read, &QSocketNotifier::activated, transport,
            [transport, socket]() { transport->socketReady(socket, CURL_CSELECT_IN); });
    }
    if (wantWrite && !watch->write) {
        watch->write = new QSocketNotifier(qintptr(socket), QSocketNotifier::Write, transport);
        connect(watch->write, &QSocketNotifier::activated, transport,
            [transport, socket]() { transport->socketReady(socket, CURL_CSELECT_OUT); });
    }
    if (watch->read)
        watch->read->setEnabled(wantRead);
    if (watch->write)
        watch->write->setEnabled(wantWrite);
    return 0;
}

int HttpTransport::onTimer(CURLM *, long timeoutMs, void *self)
{
    auto *transport = static_cast<HttpTransport *>(self);
    if (timeoutMs < 0)
        transport->m_timer.stop();
    else
        transport->m_timer.start(int(qMin(timeoutMs, long(INT_MAX))));
    return 0;
}

void HttpTransport::socketReady(curl_socket_t socket, int events)
{
    int running = 0;
    if (!m_multi)
        return;
    m_curl->multi_socket_action(m_multi, socket, events, &running);
    collectFinished();
}

void HttpTransport::collectFinished()
{
    int left = 0;
    while (CURLMsg *message = m_curl->multi_info_read(m_multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        HttpTransfer *transfer = nullptr;
        m_curl->easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        const CURLcode code = message->data.result;
        if (!transfer || !m_running.contains(transfer))
            continue;
        detach(transfer);
        // The owner's slots may start or end other transfers; the message list stays valid for that.
        transfer->complete(code);
    }
}
