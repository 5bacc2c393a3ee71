#pragma once

#include "net/CurlApi.h"
#include "net/HttpTransfer.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <QUrl>

class QSocketNotifier;

// HTTP/1.1 and HTTP/2 over libcurl (opened at the first request), driven from the Qt event loop. Unlike Qt's own
// stack it never sends a request a second time when the server closes the connection after receiving it.
class HttpTransport : public QObject {
    Q_OBJECT
public:
    explicit HttpTransport(QObject *parent = nullptr);
    // Ends every transfer still running.
    ~HttpTransport() override;

    // Starts a GET (empty method or "GET") or a POST with this form body. The transfer is a child of parent. A reply
    // whose decoded body would pass maxBodyBytes (0: no cap) ends it with HttpTransfer::Error::TooLarge.
    HttpTransfer *send(
        const QByteArray &method, const QUrl &url, const QByteArray &body, qint64 maxBodyBytes, QObject *parent);

private:
    friend class HttpTransfer;
    struct Watch;

    static int onSocket(CURL *easy, curl_socket_t socket, int what, void *self, void *watch);
    static int onTimer(CURLM *multi, long timeoutMs, void *self);
    // None once the multi handle is ready; else why the transfer cannot start.
    HttpTransfer::Error ensureMulti();
    void begin(HttpTransfer *transfer, const QByteArray &method, const QUrl &url, const QByteArray &body);
    void socketReady(curl_socket_t socket, int events);
    void collectFinished();
    // Ends a transfer that libcurl never got, from the event loop.
    void endLater(HttpTransfer *transfer, HttpTransfer::Error error);
    void detach(HttpTransfer *transfer);

    const CurlApi *m_curl = nullptr;
    CURLM *m_multi = nullptr;
    QTimer m_timer;
    QList<HttpTransfer *> m_running;
};
