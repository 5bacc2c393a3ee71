#include "net/HttpTransport.h"

#include "net/HttpTransfer.h"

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
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(initialised);
    m_multi = curl_multi_init();
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &HttpTransport::onSocket);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &HttpTransport::onTimer);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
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
    curl_multi_cleanup(m_multi);
}

HttpTransfer *HttpTransport::send(const QByteArray &method, const QUrl &url, const QByteArray &body, QObject *parent)
{
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        auto *transfer = new HttpTransfer(this, nullptr, parent);
        QMetaObject::invokeMethod(
            transfer, [transfer]() { transfer->complete(CURLE_UNSUPPORTED_PROTOCOL); }, Qt::QueuedConnection);
        return transfer;
    }
    CURL *easy = curl_easy_init();
    auto *transfer = new HttpTransfer(this, easy, parent);
    const QByteArray address = url.toEncoded();
    curl_easy_setopt(easy, CURLOPT_URL, address.constData());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed as Qt does by default: never from https down to http.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, scheme == QLatin1String("https") ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 50L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // The agent Qt's stack announced, which the backend has seen so far.
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Mozilla/5.0");
    // No proxy from the environment, as with Qt's network access defaults.
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    if (method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.constData());
        transfer->m_headerList
            = curl_slist_append(transfer->m_headerList, "Content-Type: application/x-www-form-urlencoded");
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    // The body goes with the headers, without waiting for a "100 Continue".
    transfer->m_headerList = curl_slist_append(transfer->m_headerList, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->m_headerList);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpTransfer::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &HttpTransfer::onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &HttpTransfer::onBeforeRequest);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, transfer);
    m_running.append(transfer);
    curl_multi_add_handle(m_multi, easy);
    return transfer;
}

void HttpTransport::detach(HttpTransfer *transfer)
{
    m_running.removeOne(transfer);
    if (transfer->m_handle)
        curl_multi_remove_handle(m_multi, transfer->m_handle);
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
        curl_multi_assign(transport->m_multi, socket, watch);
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
    curl_multi_socket_action(m_multi, socket, events, &running);
    collectFinished();
}

void HttpTransport::collectFinished()
{
    int left = 0;
    while (CURLMsg *message = curl_multi_info_read(m_multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        HttpTransfer *transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        const CURLcode code = message->data.result;
        if (!transfer || !m_running.contains(transfer))
            continue;
        detach(transfer);
        // The owner's slots may start or end other transfers; the message list stays valid for that.
        transfer->complete(code);
    }
}
