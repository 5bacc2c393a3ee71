#pragma once

#include <QByteArray>
#include <QObject>
#include "net/CurlApi.h"

class HttpTransport;

// One request on the wire, made by HttpTransport. It is sent at most once: a connection that closes after the
// request went out ends the transfer with an error instead of a second send. A redirect is followed only within the
// request's own origin (scheme, host and port); any other ends the transfer with the redirect as its answer.
class HttpTransfer : public QObject {
    Q_OBJECT
public:
    enum class Error {
        None,
        UnsupportedUrl,
        BadUrl,
        HostNotFound,
        ConnectionRefused,
        TimedOut,
        Tls,
        TooManyRedirects,
        ConnectionLost,
        // The decoded body grew past its cap; nothing of it is kept.
        TooLarge,
        // libcurl refused an option or header the transfer is set up with (those that keep the rules above among
        // them), or an option of the multi handle that drives it; nothing was sent.
        OptionRefused,
        // libcurl did not take the request into its multi handle; nothing was sent.
        NotTaken,
    };

    ~HttpTransfer() override;

    // Stops the transfer; nothing is emitted afterwards.
    void abort();

    bool isFinished() const { return m_finished; }
    Error error() const { return m_error; }
    // The final status (after redirects), 0 while none arrived.
    int statusCode() const { return m_statusCode; }
    QByteArray contentType() const { return m_contentType; }
    QByteArray body() const { return m_body; }

    // Transfers alive in this process (a quit must leave none behind).
    static int liveCount();

    // Tests only: whether a redirect's Location is checked as its headers arrive (on by default). Off, only the check
    // where libcurl is about to send keeps a transfer on its origin.
    static void setEarlyRedirectCheckForTesting(bool on);

Q_SIGNALS:
    // Bytes went out or came in.
    void activity();
    // A status line and its headers came in.
    void headersReceived();
    void finished();

private:
    friend class HttpTransport;
    HttpTransfer(HttpTransport *transport, QObject *parent);

    static size_t onHeader(char *data, size_t size, size_t count, void *self);
    static size_t onBody(char *data, size_t size, size_t count, void *self);
    static int onProgress(void *self, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal, curl_off_t upNow);
    static int onBeforeRequest(void *self, char *, char *, int, int);
    // "scheme host port " of address (resolved against base when given) as libcurl reads it; empty if unreadable.
    QByteArray originOf(const char *base, const char *address) const;
    bool staysOnOrigin(const QByteArray &location) const;
    // The status of the latest response as libcurl read it, 0 before one arrived.
    int responseCode() const;
    void complete(CURLcode code);
    void finish(Error error);
    void release();

    HttpTransport *m_transport;
    // The transport's libcurl functions, which made the handle and the header list; set with the handle.
    const CurlApi *m_curl = nullptr;
    CURL *m_handle = nullptr;
    curl_slist *m_headerList = nullptr;
    QByteArray m_body;
    qint64 m_maxBody = 0;
    QByteArray m_origin;
    QByteArray m_contentType;
    int m_statusCode = 0;
    qint64 m_uploaded = 0;
    bool m_awaitingAnswer = false;
    bool m_finished = false;
    bool m_tooLarge = false;
    bool m_redirectRefused = false;
    Error m_error = Error::None;
};
