/*
 * Drives HttpClient end to end against a BackendFake and a bare TCP server, checking what reaches
 * the wire (query and form encoding, redirects, proxies) and how replies, failures, timeouts, body
 * caps and cancellations reach the success and failure callbacks. Every request goes through
 * send(), whose callbacks record into a shared Outcome that tests poll with QTest::qWaitFor. init
 * installs a ManualClock as the Scheduler, so timeouts fire only when a test advances it. Some
 * tests swap libcurl's function table through CurlApi::overrideForTesting to refuse options or
 * count calls; file-scope globals carry state into the captureless functions such a table holds.
 * cleanup restores every shared setting and checks that no network activity is left.
 */
#include "net/CurlApi.h"
#include "net/HttpClient.h"
#include "net/HttpTransfer.h"
#include "net/NetworkActivity.h"
#include "support/BackendFake.h"
#include "support/ManualClock.h"

#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <array>
#include <cstdarg>
#include <functional>
#include <map>
#include <memory>

namespace {
// Ends in "?", so GET parameters follow as "?&…", which the first row of
// getPutsParametersOnTheWire_data expects on the wire.
const QString kAppInfoPath = QStringLiteral("/portal/vomiraAppServcie/rest/servcie/getAppInfo?");

// What the callbacks of one request recorded. Counting both kinds lets a test prove that exactly
// one callback ran, or that none did.
struct Outcome {
    int successes = 0;
    int failures = 0;
    QJsonValue reply;
    HttpError error;
    // Stays -1 until a callback copies the operation's status code, so a test can tell "no
    // callback" apart from a status of 0.
    int statusCode = -1;
    // Becomes true once either callback has run; every waiting loop in the tests polls this.
    bool done() const { return successes + failures > 0; }
};
using OutcomePtr = std::shared_ptr<Outcome>;

// libcurl's own functions, and the one option that setoptRefusing turns down.
CurlApi g_library {};
// Compared against each option setoptRefusing sees. It is a global because a function stored in
// the table cannot capture anything.
int g_refusedOption = 0;

// setopt (a handle's or a multi handle's) of a libcurl that answers refusal to g_refusedOption; every other option
// goes through to its own.
template <auto CurlApi::*setopt, auto refusal, typename Handle, typename Option>
decltype(refusal) setoptRefusing(Handle *handle, Option option, ...)
{
    // Answers with the refusal code without forwarding, so the real libcurl never receives this
    // option at all.
    if (int(option) == g_refusedOption)
        return refusal;
    va_list args;
    // The option enums are int-sized: promotion leaves them as they are, as libcurl's own setopt relies on.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wvarargs"
    va_start(args, option);
#pragma GCC diagnostic pop
    // g_library holds the real table, copied before any override, so forwarding reaches libcurl
    // and never comes back into this function.
    const auto forward = g_library.*setopt;
    // Value-initialised; every branch below overwrites it with the real setopt's answer.
    decltype(refusal) result {};
    // The type of the value follows from the range the option's number lies in, the same for both kinds of handle.
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = forward(handle, option, va_arg(args, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        result = forward(handle, option, va_arg(args, void *));
    else if (option < CURLOPTTYPE_OFF_T)
        result = forward(handle, option, va_arg(args, void (*)()));
    else if (option < CURLOPTTYPE_BLOB)
        result = forward(handle, option, va_arg(args, curl_off_t));
    else
        result = forward(handle, option, va_arg(args, void *));
    // Balances va_start on every path that forwards; the early refusal above returns before
    // va_start runs.
    va_end(args);
    return result;
}

// What the transport's transfers asked of a table of counting functions.
struct Calls {
    // Each counter is raised by a replacement function in transfersKeepTheirTransportsLibrary
    // before it forwards to g_library.
    int handlesMade = 0;
    int handlesFreed = 0;
    int listsFreed = 0;
    // Only checked to be above zero: how many reads a transfer makes is not fixed here.
    int infoRead = 0;
};
// Reset to zero by the test that uses it, before the request starts.
Calls g_calls;

// Counts the call and then forwards to the real getinfo, passing on the single pointer argument.
CURLcode getinfoCounting(CURL *handle, CURLINFO info, ...)
{
    ++g_calls.infoRead;
    va_list args;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wvarargs"
    // Same diagnostic suppression as in setoptRefusing: the named parameter is an enum passed
    // through varargs.
    va_start(args, info);
#pragma GCC diagnostic pop
    // Every piece of information is written through a pointer.
    const CURLcode result = g_library.easy_getinfo(handle, info, va_arg(args, void *));
    va_end(args);
    return result;
}

// A bare HTTP/1.1 server for what the backend fake does not write: exact bytes, a trickle, compressed bodies,
// redirects, and what a proxy is asked.
class RawServer : public QObject {
public:
    // One parsed request, kept in arrival order so a test can check the exact request line, target
    // and body.
    struct Request {
        QByteArray line; // the request line
        QByteArray path; // its target
        QByteArray body;
    };
    // Raw bytes written back as they stand; nothing is added to them, so malformed status lines
    // reach the client unchanged.
    struct Answer {
        QByteArray bytes;
        // When set, the server disconnects after writing, and any bytes still buffered on that
        // connection are dropped.
        bool close = false; // the body runs until the connection closes
    };
    using Handler = std::function<Answer(const Request &)>;

    // Listens on loopback with port 0, so the system picks a free port; tests read it back through
    // port() or url().
    explicit RawServer(Handler handler)
        : m_handler(std::move(handler))
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                // Creates an empty buffer entry at once, so the destructor sees this socket even
                // if it never sends a byte.
                m_buffers[socket];
                connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { readFrom(socket); });
                // A closed peer frees its buffer and clears m_last, so lastSocket() never hands
                // out a socket that is being deleted.
                connect(socket, &QTcpSocket::disconnected, this, [this, socket]() {
                    m_buffers.erase(socket);
                    if (m_last == socket)
                        m_last = nullptr;
                    socket->deleteLater();
                });
            }
        });
    }

    // Disconnects only the sockets still in m_buffers; a socket that has already disconnected
    // erased its own entry.
    ~RawServer() override
    {
        // Sockets closed by the server going away must not call back into a half-destroyed object.
        for (const auto &entry : m_buffers)
            entry.first->disconnect(this);
    }

    quint16 port() const { return m_server.serverPort(); }
    QString url(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path); }
    const QList<Request> &requests() const { return m_requests; }
    // The connection that carried the latest request, for bytes written after its answer.
    QTcpSocket *lastSocket() const { return m_last; }

private:
    // Buffers bytes until a full request has arrived, then answers it. The loop handles several
    // requests that come in one read. A request without Content-Length counts as bodyless.
    // Example: headers ending at index 40 with "Content-Length: 5" need at least 40 + 4 + 5 = 49
    // buffered bytes before the request is parsed.
    void readFrom(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        for (;;) {
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = buffer.left(end);
            qsizetype length = 0;
            for (const QByteArray &line : head.split('\n')) {
                // The header name is compared in lower case. mid(15) skips the 15 characters of
                // "content-length:", and trimmed() drops the blanks and the '\r' left behind by
                // splitting on '\n'.
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            }
            if (buffer.size() < end + 4 + length)
                return;
            Request request;
            request.line = head.left(head.indexOf("\r\n"));
            // The second space-separated word of the request line. value() returns an empty array
            // when the line has no space.
            request.path = request.line.split(' ').value(1);
            request.body = buffer.mid(end + 4, length);
            // Removes only this request's bytes, so a following request in the same buffer is
            // parsed on the next pass of the loop.
            buffer.remove(0, end + 4 + length);
            m_requests.append(request);
            // Set before the handler runs, so a test can keep writing on the connection that
            // carries the answer.
            m_last = socket;
            const Answer answer = m_handler(request);
            socket->write(answer.bytes);
            if (answer.close) {
                // disconnectFromHost lets pending writes go out before closing. Returning at once
                // stops answering anything else still buffered.
                socket->disconnectFromHost();
                return;
            }
        }
    }

    QTcpServer m_server;
    Handler m_handler;
    // Keyed by socket pointer: one buffer per open connection, since requests arrive in pieces.
    std::map<QTcpSocket *, QByteArray> m_buffers;
    QList<Request> m_requests;
    QTcpSocket *m_last = nullptr;
};

// statusLine: "%1" stands for the status code.
QByteArray response(
    int status, const QByteArray &headers, const QByteArray &body, const QByteArray &statusLine = "HTTP/1.1 %1 X")
{
    // Always appends a Content-Length equal to the body's size, so callers must not pass one in
    // headers. Example: response(404, "", "no") gives "HTTP/1.1 404 X\r\nContent-Length:
    // 2\r\n\r\nno".
    return QByteArray(statusLine).replace("%1", QByteArray::number(status)) + "\r\n" + headers
        + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// A 200 JSON answer with a declared length, which leaves the connection open.
RawServer::Answer jsonAnswer(const QByteArray &body)
{
    return { response(200, "Content-Type: application/json\r\n", body) };
}

// The table-driven CRC that a gzip trailer carries. The table is built once, on the first call, as
// a static local.
quint32 crc32(const QByteArray &data)
{
    static const auto table = []() {
        std::array<quint32, 256> t {};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // The register starts with every bit set and is complemented at the end, as gzip's checksum
    // requires.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data)
        crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// A gzip member around zlib's deflate stream (qCompress: a 4-byte length, a 2-byte header, the stream, Adler-32).
QByteArray gzip(const QByteArray &data)
{
    // qCompress frames its output in 4 + 2 leading bytes and a 4-byte trailer. mid(6, size - 10)
    // keeps only the raw deflate stream; a 100-byte output leaves 90 bytes.
    const QByteArray zlib = qCompress(data, 9);
    // A fixed ten-byte member header; the explicit length keeps its embedded zero bytes.
    QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
    out += zlib.mid(6, zlib.size() - 10);
    // The trailer holds the CRC and then the input size (truncated to 32 bits), each written low
    // byte first.
    for (const quint32 word : { crc32(data), quint32(data.size()) }) {
        for (int shift = 0; shift < 32; shift += 8)
            out += char((word >> shift) & 0xFF);
    }
    return out;
}
} // namespace

class TestHttpClient : public QObject {
    Q_OBJECT

    std::unique_ptr<BackendFake> m_fake;
    // Owned here, and installed as the Scheduler's instance in init, so timers advance only
    // through advance().
    std::unique_ptr<ManualClock> m_clock;

    // Addresses on the fake: its base URL with the path appended unchanged.
    QString url(const QString &path) const { return m_fake->baseUrl().toString() + path; }

    // Starts a GET (for any method other than "POST") or a POST on client. The callbacks hold the
    // shared Outcome, so results survive however long the test waits. The returned QPointer turns
    // null once the operation is deleted.
    QPointer<HttpOperation> send(const QByteArray &method, const QString &address, const HttpClient::Parameters &params,
        const OutcomePtr &outcome, const QObject *context, HttpClient *client = HttpClient::shared())
    {
        auto success = [outcome](HttpOperation *op, const QJsonValue &reply) {
            ++outcome->successes;
            outcome->reply = reply;
            outcome->statusCode = op->statusCode();
        };
        auto failure = [outcome](HttpOperation *op, const HttpError &error) {
            ++outcome->failures;
            outcome->error = error;
            outcome->statusCode = op->statusCode();
        };
        return method == "POST" ? client->post(address, params, context, success, failure)
                                : client->get(address, params, context, success, failure);
    }

    // A standard method call on the fake, with an empty JSON argument. context defaults to the
    // test object, which outlives the request, and op, when given, receives the started operation.
    OutcomePtr call(const QString &methodName, const QObject *context = nullptr, QPointer<HttpOperation> *op = nullptr)
    {
        auto outcome = std::make_shared<Outcome>();
        auto started = send("GET", url(kAppInfoPath), { { "methodName", methodName }, { "jsonString", "{}" } }, outcome,
            context ? context : this);
        if (op)
            *op = started;
        return outcome;
    }

    // A request from a client of its own, whose transport runs on api in place of libcurl's own table. The
    // transport takes the table when it starts, and keeps it for the request however CurlApi::get() answers later.
    OutcomePtr callThrough(const CurlApi &api, const QByteArray &method)
    {
        // The override is in force only while the client is made and the request started. It is
        // cleared before the wait, so anything after the start sees the default table again.
        CurlApi::overrideForTesting(&api);
        // The client lives only in this scope, so the wait has to happen here; once it returns,
        // any unfinished request ends with the client.
        HttpClient client;
        auto outcome = std::make_shared<Outcome>();
        send(method, url(kAppInfoPath), { { "methodName", "m" } }, outcome, this, &client);
        CurlApi::overrideForTesting(nullptr);
        // The caller judges whether it ended.
        static_cast<void>(QTest::qWaitFor([&]() { return outcome->done(); }, 5000));
        return outcome;
    }

    // A success with an empty object, held back by ms.
    static BackendFake::Reply delayed(int ms)
    {
        BackendFake::Reply reply = BackendFake::ok(QJsonObject());
        reply.delayMs = ms;
        return reply;
    }

    // A later request that must finish after anything scripted shorter; once it is back, a stray callback of an
    // earlier request would have run.
    void settle()
    {
        // 150 ms outlasts the 20 to 40 ms delays scripted elsewhere here; the reply is scripted
        // before the call so the fake has it ready.
        m_fake->enqueue("settle", delayed(150));
        const OutcomePtr later = call("settle");
        QVERIFY(QTest::qWaitFor([&]() { return later->done(); }, 5000));
        QCOMPARE(later->successes, 1);
    }

private Q_SLOTS:
    // Each test gets a fresh clock, set as the Scheduler's instance before the fake is made, and a
    // fake with no recorded requests.
    void init()
    {
        m_clock = std::make_unique<ManualClock>();
        Scheduler::setInstance(m_clock.get());
        m_fake = std::make_unique<BackendFake>();
    }

    // Undoes every process-wide setting a test may change, even after a failed check, so the next
    // test starts from the defaults. The activity count must be back at 0, which means every
    // request ended.
    void cleanup()
    {
        HttpTransfer::setEarlyRedirectCheckForTesting(true);
        CurlApi::overrideForTesting(nullptr);
        HttpClient::shared()->setMaxBodyBytes(HttpClient::kDefaultMaxBodyBytes);
        HttpClient::shared()->setDeadlineMs(HttpClient::kDefaultDeadlineMs);
        // Proxy variables set by proxyFromTheEnvironment would otherwise send later requests
        // through a server that no longer exists.
        for (const char *name : { "http_proxy", "https_proxy", "ALL_PROXY", "no_proxy" })
            qunsetenv(name);
        QCOMPARE(NetworkActivity::instance()->count(), 0);
        m_fake.reset();
        m_clock.reset();
    }

    void getPutsParametersOnTheWire_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<HttpClient::Parameters>("params");
        QTest::addColumn<QByteArray>("target");

        // Parameters are sorted by key and percent-encoded as UTF-8. The address's trailing "?"
        // yields "?&" on the wire.
        QTest::newRow("method call after the base address's ?")
            << kAppInfoPath
            << HttpClient::Parameters { { "token", "a+b/c:d" }, { "methodName", "queryByStationName" },
                   { "jsonString", "{\n  \"stakeName\" : \"北京 站&x=1\"\n}" } }
            << QByteArray(
                   "/portal/vomiraAppServcie/rest/servcie/getAppInfo?&jsonString=%7B%0A%20%20%22stakeName%22%20%3A%"
                   "20%22%E5%8C%97%E4%BA%AC%20%E7%AB%99%26x%3D1%22%0A%7D&methodName=queryByStationName&token=a%2Bb%"
                   "2Fc%3Ad");
        // A query already in the address is kept: the same methodName appears twice, not merged.
        QTest::newRow("token address repeats its methodName")
            << QStringLiteral("/portal/vomiraAppServcie/rest/token/getRequestInfo?methodName=getTokenStr")
            << HttpClient::Parameters { { "methodName", "getTokenStr" } }
            << QByteArray(
                   "/portal/vomiraAppServcie/rest/token/getRequestInfo?methodName=getTokenStr&methodName=getTokenStr");
        // A "?" is added when missing. The order is a before b although b was given first.
        QTest::newRow("address without ?")
            << QStringLiteral("/plain") << HttpClient::Parameters { { "b", "2" }, { "a", "1" } }
            << QByteArray("/plain?a=1&b=2");
        // With no parameters the target is the address as given, trailing "?" included.
        QTest::newRow("no parameters leave the address alone")
            << kAppInfoPath << HttpClient::Parameters {}
            << QByteArray("/portal/vomiraAppServcie/rest/servcie/getAppInfo?");
        // Square brackets pass raw in keys but are escaped in values.
        QTest::newRow("brackets stay in keys only")
            << QStringLiteral("/list") << HttpClient::Parameters { { "ids[]", "[1]" } }
            << QByteArray("/list?ids[]=%5B1%5D");
        // Of these characters only "~" stays unescaped; "%" itself becomes "%25".
        QTest::newRow("reserved characters")
            << QStringLiteral("/x?") << HttpClient::Parameters { { "k", "!*'();@$,?#%~" } }
            << QByteArray("/x?&k=%21%2A%27%28%29%3B%40%24%2C%3F%23%25~");
    }

    // The fake's parsed params must equal the input, a round trip through the encoding, and a GET
    // carries no body.
    void getPutsParametersOnTheWire()
    {
        QFETCH(QString, path);
        QFETCH(HttpClient::Parameters, params);
        QFETCH(QByteArray, target);

        auto outcome = std::make_shared<Outcome>();
        send("GET", url(path), params, outcome, this);
        QVERIFY(QTest::qWaitFor([&]() { return outcome->done(); }, 5000));
        QCOMPARE(outcome->successes, 1);
        QCOMPARE(m_fake->requests().size(), 1);
        const BackendFake::RecordedRequest request = m_fake->requests().first();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.target, target);
        QCOMPARE(request.params, params);
        QVERIFY(request.body.isEmpty());
    }

    // A POST keeps the address unchanged and puts the sorted, form-encoded parameters in the body.
    // The fake decodes jsonString into request.json. BackendFake::ok nests the object under
    // "data", as the reply check shows.
    void postSendsFormBodyToTheUnchangedAddress()
    {
        m_fake->enqueue("login", BackendFake::ok(QJsonObject { { "consNo", "88" } }));
        auto outcome = std::make_shared<Outcome>();
        const HttpClient::Parameters params { { "methodName", "login" },
            { "jsonString", "{\"mobile\":\"138 0000\"}" } };
        send("POST", url(kAppInfoPath), params, outcome, this);
        QVERIFY(QTest::qWaitFor([&]() { return outcome->done(); }, 5000));

        QCOMPARE(outcome->successes, 1);
        QCOMPARE(outcome->reply.toObject().value("data").toObject().value("consNo").toString(), QStringLiteral("88"));
        const BackendFake::RecordedRequest request = m_fake->requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.target, QByteArray("/portal/vomiraAppServcie/rest/servcie/getAppInfo?"));
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(request.body, QByteArray("jsonString=%7B%22mobile%22%3A%22138%200000%22%7D&methodName=login"));
        QCOMPARE(request.params, params);
        QCOMPARE(request.json.value("mobile").toString(), QStringLiteral("138 0000"));
    }

    // kind is an int column because QTest data columns take registered types; it is compared
    // against HttpError's kinds cast to int.
    void replyAcceptance_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("description");

        // Compared exactly, typographic apostrophes included, against every BadData row.
        const QString unreadable = QStringLiteral("The data couldn’t be read because it isn’t in the correct format.");
        // Accepted types are JSON, text/json and text/javascript, with case and parameters
        // ignored. Only objects and arrays are accepted; a top-level number or string fails as
        // BadData.
        QTest::newRow("json object") << 200 << QByteArray("application/json;charset=UTF-8")
                                     << QByteArray(R"({"result":"1","data":[]})") << true << 0 << QString();
        QTest::newRow("text/json array") << 200 << QByteArray("text/json") << QByteArray("[1,2]") << true << 0
                                         << QString();
        QTest::newRow("javascript, parameters and case ignored")
            << 201 << QByteArray("Text/JavaScript; Charset=GBK") << QByteArray(R"({"a":1})") << true << 0 << QString();
        // A JSON body does not help when the type is wrong.
        QTest::newRow("html at 200") << 200 << QByteArray("text/html") << QByteArray(R"({"a":1})") << false
                                     << int(HttpError::ContentType)
                                     << QStringLiteral("Request failed: unacceptable content-type: text/html");
        // A non-2xx status fails as Status whatever the type; the description names the reason and
        // the code.
        QTest::newRow("404 page") << 404 << QByteArray("text/html") << QByteArray("<h1>gone</h1>") << false
                                  << int(HttpError::Status) << QStringLiteral("Request failed: not found (404)");
        QTest::newRow("500 with json") << 500 << QByteArray("application/json") << QByteArray(R"({"result":"0"})")
                                       << false << int(HttpError::Status)
                                       << QStringLiteral("Request failed: internal server error (500)");
        QTest::newRow("410") << 410 << QByteArray("application/json") << QByteArray("{}") << false
                             << int(HttpError::Status) << QStringLiteral("Request failed: no longer exists (410)");
        QTest::newRow("empty body") << 200 << QByteArray("application/json") << QByteArray() << false
                                    << int(HttpError::BadData) << unreadable;
        QTest::newRow("broken json") << 200 << QByteArray("application/json") << QByteArray(R"({"a":)") << false
                                     << int(HttpError::BadData) << unreadable;
        QTest::newRow("number") << 200 << QByteArray("application/json") << QByteArray("42") << false
                                << int(HttpError::BadData) << unreadable;
        QTest::newRow("string") << 200 << QByteArray("text/json") << QByteArray(R"("1")") << false
                                << int(HttpError::BadData) << unreadable;
    }

    // A success records the parsed body. A failure keeps the status and the raw body in the error,
    // and the outcome's statusCode matches the status in both cases.
    void replyAcceptance()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, accepted);
        QFETCH(int, kind);
        QFETCH(QString, description);

        m_fake->enqueue("m", BackendFake::Reply { .status = status, .contentType = contentType, .body = body });
        const OutcomePtr outcome = call("m");
        QVERIFY(QTest::qWaitFor([&]() { return outcome->done(); }, 5000));

        QCOMPARE(outcome->statusCode, status);
        if (accepted) {
            QCOMPARE(outcome->successes, 1);
            QCOMPARE(outcome->reply.toVariant(), QJsonDocument::fromJson(body).toVariant());
        } else {
            QCOMPARE(outcome->failures, 1);
            QCOMPARE(int(outcome->error.kind), kind);
            QCOMPARE(outcome->error.description, description);
            QCOMPARE(outcome->error.statusCode, status);
            QCOMPARE(outcome->error.body, body);
        }
    }

    // No response ever arrives, so the error's status stays 0.
    void droppedConnectionIsLost()
    {
        BackendFake::Reply drop;
        drop.dropConnection = true;
        m_fake->setDefault("m", drop);
        const OutcomePtr outcome = call("m");
        QVERIFY(QTest::qWaitFor([&]() { return outcome->done(); }, 5000));
        QCOMPARE(outcome->failures, 1);
        QCOMPARE(int(outcome->error.kind), int(HttpError::Network));
        QCOMPARE(outcome->error.description, QStringLiteral("The network connection was lost."));
        QCOMPARE(outcome->error.statusCode, 0);
    }

    // Every combination of method and connection, fresh or reused.
    void closedAfterReceivingIsSentOnce_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<bool>("reused");
        QTest::newRow("GET, new connection") << QByteArray("GET") << false;
        QTest::newRow("POST, new connection") << QByteArray("POST") << false;
        QTest::newRow("GET, kept-alive connection") << QByteArray("GET") << true;
        QTest::newRow("POST, kept-alive connection") << QByteArray("POST") << true;
    }
    // A request whose connection closes after the server received it must not be sent again. The
    // default reply would succeed, so a success would reveal a resend; settle() then gives a late
    // resend time to arrive before the count is checked.
    void closedAfterReceivingIsSentOnce()
    {
        QFETCH(QByteArray, method);
        QFETCH(bool, reused);
        // "warm" is not scripted; the test requires it to succeed.
        if (reused) {
            // A request answered first leaves a connection open for the next one.
            const OutcomePtr first = call("warm");
            QVERIFY(QTest::qWaitFor([&]() { return first->done(); }, 5000));
            QCOMPARE(first->successes, 1);
        }
        BackendFake::Reply drop;
        drop.dropConnection = true;
        m_fake->enqueue("order", drop);
        // A second send would be answered, and taken for the answer to the first.
        m_fake->setDefault("order", BackendFake::ok(QJsonObject { { "orderNo", "2" } }));
        auto outcome = std::make_shared<Outcome>();
        send(method, url(kAppInfoPath), { { "methodName", "order" } }, outcome, this);
        QVERIFY(QTest::qWaitFor([&]() { return outcome->done(); }, 5000));
        QCOMPARE(outcome->successes, 0);
        QCOMPARE(outcome->failures, 1);
        QCOMPARE(int(outcome->error.kind), int(HttpError::Network));
        QCOMPARE(outcome->error.description, QStringLiteral("The network connection was lost."));
        settle();
        QCOMPARE(m_fake->requestsFor("order").size(), 1);
    }

    // Quitting with a request on the wire ends it with the client: nothing is left behind, no callback runs.
    void requestInFlightEndsWithItsClient()
    {
        // The fake takes the request and never answers.
        BackendFake::Reply never;
        never.never = true;
        m_fake->setDefault("slow", never);
        const int before = HttpTransfer::liveCount();
        auto client = std::make_unique<HttpClient>();
        bool called = false;
        client->get(url(kAppInfoPath), { { "methodName", "slow" } }, this,
            [&](HttpOperation *, const QJsonValue &) { called = true; },
            [&](HttpOperation *, const HttpError &) { called = true; });
        // Waits until the request reached the fake, so the transfer is really on the wire.
        QVERIFY(m_fake->waitForRequests(1));
        QCOMPARE(HttpTransfer::liveCount(), before + 1);
        client.reset();
        // Destroying the client drops the transfer at once, without waiting for the event loop.
        QCOMPARE(HttpTransfer::liveCount(), before);
        // Runs pending deferred deletions, so anything they trigger has happened before "called"
        // is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!called);
    }

    void refusedConnection()
    {
        // Listening and then closing yields a loopback port on which nothing accepts connections.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const quint16 port = closed.serverPort();
        closed.close();
        auto outcome = std::make_shared<Outcome>();
        send("GET", QStringLiteral("http://127.0.0.1:%1/x?").arg(port), { { "methodName", "m" } }, outcome, this);
        QVERIFY(QTest::qWaitFor([&]() { return outcome->done(); }, 5000));
        QCOMPARE(outcome->failures, 1);
        QCOMPARE(outcome->error.description, QStringLiteral("Could not connect to the server."));
    }

    void unansweredRequestTimesOut_data()
    {
        // 0 means keep the operation's default, which the row gives as 60000 ms.
        QTest::addColumn<int>("override");
        QTest::addColumn<int>("timeout");
        QTest::newRow("default") << 0 << 60000;
        QTest::newRow("set on the operation") << 10000 << 10000;
    }

    // Advancing to one millisecond short and then by one more shows that the timer fires exactly
    // at the timeout and not earlier.
    void unansweredRequestTimesOut()
    {
        QFETCH(int, override);
        QFETCH(int, timeout);
        BackendFake::Reply never;
        never.never = true;
        m_fake->enqueue("m", never);
        QPointer<HttpOperation> op;
        const OutcomePtr outcome = call("m", nullptr, &op);
        // Set right after the request starts, before the fake has seen it.
        if (override)
            op->setTimeoutMs(override);
        QVERIFY(m_fake->waitForRequests(1));

        m_clock->advance(timeout - 1);
        QVERIFY(!outcome->done());
        m_clock->advance(1);
        QCOMPARE(outcome->failures, 1);
        QCOMPARE(int(outcome->error.kind), int(HttpError::TimedOut));
        QCOMPARE(outcome->error.description, QStringLiteral("The request timed out."));
    }

    // cancel() finishes the operation and lowers the activity count at once. Advancing past the
    // default timeout and settling gives any late timer or reply the chance to run a callback. The
    // operation is deleted afterwards.
    void cancelRunsNoCallback()
    {
        m_fake->enqueue("m", delayed(30));
        QPointer<HttpOperation> op;
        const OutcomePtr outcome = call("m", nullptr, &op);
        QVERIFY(m_fake->waitForRequests(1));
        QCOMPARE(NetworkActivity::instance()->count(), 1);

        op->cancel();
        QVERIFY(op->isFinished());
        QCOMPARE(NetworkActivity::instance()->count(), 0);
        m_clock->advance(60000);
        settle();
        QCOMPARE(outcome->successes + outcome->failures, 0);
        QVERIFY(op.isNull());
    }

    // Deleting the context ends the request as cancel does: the activity count drops at once, no
    // callback ever runs, and the operation goes away.
    void goneContextRunsNoCallback()
    {
        auto *context = new QObject;
        m_fake->enqueue("m", delayed(30));
        QPointer<HttpOperation> op;
        const OutcomePtr outcome = call("m", context, &op);
        QVERIFY(m_fake->waitForRequests(1));

        delete context;
        QCOMPARE(NetworkActivity::instance()->count(), 0);
        m_clock->advance(60000);
        settle();
        QCOMPARE(outcome->successes + outcome->failures, 0);
        QVERIFY(op.isNull());
    }

    // a (20 ms) and b (404, 40 ms) both count while running, and a failure lowers the count as a
    // success does. The spy records each change's first argument: 1 and 2 at the starts, 1 when a
    // ends, 0 when b ends.
    void networkActivityCountsRunningRequests()
    {
        QSignalSpy spy(NetworkActivity::instance(), &NetworkActivity::changed);
        m_fake->enqueue("a", delayed(20));
        m_fake->enqueue(
            "b", BackendFake::Reply { .status = 404, .contentType = "text/html", .body = "no", .delayMs = 40 });
        const OutcomePtr a = call("a");
        const OutcomePtr b = call("b");
        QCOMPARE(NetworkActivity::instance()->count(), 2);
        QVERIFY(QTest::qWaitFor([&]() { return a->done() && b->done(); }, 5000));
        QCOMPARE(NetworkActivity::instance()->count(), 0);
        QList<int> values;
        for (const QList<QVariant> &args : spy)
            values.append(args.first().toInt());
        QCOMPARE(values, QList<int>({ 1, 2, 1, 0 }));
    }

    // cap 0 leaves the shared client's default. Framing: "length" declares Content-Length, "close"
    // runs the body until disconnect, and "gzip" sends a compressed body with its compressed
    // length.
    void bodyPastTheCapIsDropped_data()
    {
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QByteArray>("framing");
        QTest::addColumn<bool>("accepted");

        const qint64 standard = HttpClient::kDefaultMaxBodyBytes;
        QTest::newRow("standard cap, declared length past it")
            << qint64(0) << standard + 1 << QByteArray("length") << false;
        QTest::newRow("standard cap, undeclared length past it")
            << qint64(0) << standard + 1 << QByteArray("close") << false;
        // Spaces compress far below the cap, so only counting decoded bytes can refuse this one.
        QTest::newRow("standard cap, gzip that expands past it")
            << qint64(0) << standard + 1 << QByteArray("gzip") << false;
        // The limit is inclusive: a body of exactly cap bytes is accepted.
        QTest::newRow("cap reached exactly") << qint64(4096) << qint64(4096) << QByteArray("length") << true;
        QTest::newRow("cap reached exactly once expanded")
            << qint64(4096) << qint64(4096) << QByteArray("gzip") << true;
        QTest::newRow("one byte past once expanded") << qint64(4096) << qint64(4097) << QByteArray("gzip") << false;
        QTest::newRow("one byte past, undeclared") << qint64(4096) << qint64(4097) << QByteArray("close") << false;
    }

    // The cap counts decoded bytes; past it the request fails and not a byte of the body reaches anyone.
    void bodyPastTheCapIsDropped()
    {
        // Example: size 4096 gives 4094 spaces and "{}", 4096 bytes that parse to an empty object.
        QFETCH(qint64, cap);
        QFETCH(qint64, size);
        QFETCH(QByteArray, framing);
        QFETCH(bool, accepted);

        if (cap)
            HttpClient::shared()->setMaxBodyBytes(cap);
        // Valid JSON at any size, so only the cap can refuse it.
        const QByteArray body = QByteArray(size - 2, ' ') + "{}";
        RawServer server([&](const RawServer::Request &) -> RawServer::Answer {
            const QByteArray type = "Content-Type: application/json\r\n";
            if (framing == "gzip")
                return { response(200, type + "Content-Encoding: gzip\r\n", gzip(body)) };
            if (framing == "close")
                return { "HTTP/1.1 200 OK\r\n" + type + "Connection: close\r\n\r\n" + body, true };
            return { response(200, type, body) };
        });
        auto outcome = std::make_shared<Outcome>();
        send("GET", server.url("/x?"), { { "methodName", "m" } }, outcome, this);
        // Longer than the other waits: the standard-cap rows move more bytes than the default cap.
        QVERIFY(QTest::qWaitFor([&]() { return outcome->done(); }, 20000));

        if (accepted) {
            QCOMPARE(outcome->successes, 1);
            QCOMPARE(outcome->reply.toObject(), QJsonObject());
            return;
        }
        QCOMPARE(outcome->failures, 1);
        QCOMPARE(int(outcome->error.kind), int(HttpError::TooLarge));
        QCOMPARE(outcome->error.description, QStringLiteral("resource exceeds maximum size"));
        // Not even the part received before the cap was reached is handed back.
        QVERIFY(outcome->error.body.isEmpty());
    }

    // 0 means use the client's default deadline.
    void tricklePastTheDeadlineTimesOut_data()
    {
        QTest::addColumn<int>("deadline");
        QTest::newRow("standard") << 0;
        QTest::newRow("set on the client") << 30000;
    }

    // A byte every 20 s never lets the idle timeout fire; the deadline ends the request all the same.
    void tricklePastTheDeadlineTimesOut()
    {
        // Without an override, deadline takes the default so the loop's arithmetic uses the real
        // value.
        QFETCH(int, deadline);
        if (deadline)
            HttpClient::shared()->setDeadlineMs(deadline);
        else
            deadline = HttpClient::kDefaultDeadlineMs;
        // Declares 100000 bytes but sends only "{", so the body never completes and only a timeout
        // can end the request.
        RawServer server([](const RawServer::Request &) -> RawServer::Answer {
            return { "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n{" };
        });
        auto outcome = std::make_shared<Outcome>();
        const QPointer<HttpOperation> op = send("GET", server.url("/x?"), { { "methodName", "m" } }, outcome, this);
        // Status 200 shows the headers have been read and the transfer is waiting on the body.
        QVERIFY(QTest::qWaitFor([&]() { return op && op->statusCode() == 200; }, 5000));
        // The transfer is looked up as a child of the operation, to watch its activity signal.
        auto *transfer = op->findChild<HttpTransfer *>();
        QVERIFY(transfer);
        QSignalSpy activity(transfer, &HttpTransfer::activity);
        const int step = 20000;

        int elapsed = 0;
        // Each round writes one byte, waits until the transfer reports it, then moves the clock 20
        // s. With a 30000 ms deadline: a byte at 0, 0 + 20000 < 30000 so the clock moves to 20000;
        // a byte at 20000, 40000 ≥ 30000 so the loop ends; then 9999 ms more is not enough and 1
        // more times out at exactly 30000.
        for (;;) {
            const qsizetype seen = activity.size();
            server.lastSocket()->write(" ");
            QVERIFY(QTest::qWaitFor([&]() { return activity.size() > seen; }, 5000));
            if (elapsed + step >= deadline)
                break;
            m_clock->advance(step);
            elapsed += step;
            QVERIFY(!outcome->done());
        }
        m_clock->advance(deadline - elapsed - 1);
        QVERIFY(!outcome->done());
        m_clock->advance(1);
        QCOMPARE(outcome->failures, 1);
        QCOMPARE(int(outcome->error.kind), int(HttpError::TimedOut));
        QCOMPARE(outcome->error.description, QStringLiteral("The request timed out."));
        // The timeout also clears the activity count.
        QCOMPARE(NetworkActivity::instance()->count(), 0);
    }

    // Every row runs twice, with the early check on and off, so both checks must refuse on their
    // own.
    void redirectStaysOnItsOrigin_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<int>("status");
        // %1: the server's own port, %2: another server's.
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("followed");
        // %1: the status code.
        QTest::addColumn<QByteArray>("statusLine");
        // Off, the Location is not looked at as it arrives: the check where libcurl sends must hold alone.
        QTest::addColumn<bool>("earlyCheck");

        // Names are QByteArray because QTest::addRow takes a printf format.
        struct Row {
            QByteArray name;
            QByteArray method;
            int status;
            QString location;
            bool followed;
            QByteArray statusLine;
        };
        const QByteArray plain("HTTP/1.1 %1 Moved");
        QList<Row> rows {
            { "POST 307 to another port", "POST", 307, QStringLiteral("http://127.0.0.1:%2/moved"), false, plain },
            { "POST 308 to another host name", "POST", 308, QStringLiteral("http://localhost:%1/moved"), false, plain },
            { "GET 302 to another port", "GET", 302, QStringLiteral("http://127.0.0.1:%2/moved"), false, plain },
            { "GET 302 to another port, scheme-relative", "GET", 302, QStringLiteral("//127.0.0.1:%2/moved"), false,
                plain },
            { "GET 301 from http to https", "GET", 301, QStringLiteral("https://127.0.0.1:%1/moved"), false, plain },
            { "GET 302 within the origin", "GET", 302, QStringLiteral("/moved"), true, plain },
            { "POST 307 within the origin", "POST", 307, QStringLiteral("http://127.0.0.1:%1/moved"), true, plain },
        };
        // Status lines that libcurl reads as a redirect although they are not "version SP code SP reason".
        const std::pair<const char *, const char *> shapes[] {
            { "code run into its reason", "HTTP/1.1 %1Moved" },
            { "two blanks before the code", "HTTP/1.1  %1 Moved" },
            { "tab after the code", "HTTP/1.1 %1\tMoved" },
            { "vertical tab after the code", "HTTP/1.1 %1\vMoved" },
        };
        // Each malformed shape is tried for both a GET 302 and a POST 307 to another port: 7 + 8 =
        // 15 rows, 30 with both check settings.
        for (const auto &[name, shape] : shapes) {
            rows.append({ QByteArray("GET 302 to another port, ") + name, "GET", 302,
                QStringLiteral("http://127.0.0.1:%2/moved"), false, shape });
            rows.append({ QByteArray("POST 307 to another port, ") + name, "POST", 307,
                QStringLiteral("http://127.0.0.1:%2/moved"), false, shape });
        }
        for (const bool earlyCheck : { true, false }) {
            for (const Row &row : rows) {
                QTest::addRow("%s%s", row.name.constData(), earlyCheck ? "" : ", checked where libcurl sends only")
                    << row.method << row.status << row.location << row.followed << row.statusLine << earlyCheck;
            }
        }
    }

    // A redirect elsewhere is the answer itself: the request fails with its status and nothing goes to the other
    // address.
    void redirectStaysOnItsOrigin()
    {
        QFETCH(QByteArray, method);
        QFETCH(int, status);
        QFETCH(QString, location);
        QFETCH(bool, followed);
        QFETCH(QByteArray, statusLine);
        QFETCH(bool, earlyCheck);
        HttpTransfer::setEarlyRedirectCheckForTesting(earlyCheck);

        // Answers anything; its request count must stay 0.
        RawServer other([](const RawServer::Request &) { return jsonAnswer(R"({"at":"other"})"); });
        // Filled in after the server exists, since the port is known only once it listens; the
        // handler first runs on a request, after the assignment.
        quint16 ownPort = 0;
        RawServer server([&](const RawServer::Request &request) -> RawServer::Answer {
            // The redirect's own target, answered with JSON so that a followed redirect succeeds.
            if (request.path.startsWith("/moved"))
                return jsonAnswer(R"({"at":"moved"})");
            QString target = location;
            target.replace(QLatin1String("%1"), QString::number(ownPort));
            target.replace(QLatin1String("%2"), QString::number(other.port()));
            // A redirect with an empty body, the row's status line and a Location built from both
            // ports.
            return { response(status, "Location: " + target.toUtf8() + "\r\n", QByteArray(), statusLine) };
        });
        ownPort = server.port();
        auto outcome = std::make_shared<Outcome>();
        send(method, server.url("/start?"), { { "idNo", "110101199003071234" } }, outcome, this);
        QVERIFY(QTest::qWaitFor([&]() { return outcome->done(); }, 5000));

        QCOMPARE(other.requests().size(), 0);
        if (followed) {
            QCOMPARE(outcome->successes, 1);
            QCOMPARE(outcome->reply.toObject().value("at").toString(), QStringLiteral("moved"));
            QCOMPARE(server.requests().size(), 2);
            // A followed POST 307 sends the same body again; for a GET both bodies are empty.
            QCOMPARE(server.requests().at(1).body, server.requests().at(0).body);
            return;
        }
        // A refused redirect fails as Status with the redirect's code, after exactly one request.
        QCOMPARE(outcome->failures, 1);
        QCOMPARE(int(outcome->error.kind), int(HttpError::Status));
        QCOMPARE(outcome->error.statusCode, status);
        QCOMPARE(server.requests().size(), 1);
    }

    // option is 0 for rows whose function is not a setopt; there it is never installed as a
    // refusal.
    void libcurlRefusalSendsNothing_data()
    {
        QTest::addColumn<QByteArray>("method");
        // The function of the table that refuses.
        QTest::addColumn<QByteArray>("function");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("description");

        // Any refused setting gives the same description to the caller.
        const QString setting
            = QStringLiteral("The request was not sent: the network library refused a setting it needs.");
        const QByteArray easy("easy_setopt");
        QTest::newRow("pre-request callback") << QByteArray("POST") << easy << int(CURLOPT_PREREQFUNCTION) << setting;
        QTest::newRow("pre-request callback's data") << QByteArray("GET") << easy << int(CURLOPT_PREREQDATA) << setting;
        QTest::newRow("protocols") << QByteArray("GET") << easy << int(CURLOPT_PROTOCOLS_STR) << setting;
        QTest::newRow("redirect protocols")
            << QByteArray("POST") << easy << int(CURLOPT_REDIR_PROTOCOLS_STR) << setting;
        QTest::newRow("largest body") << QByteArray("GET") << easy << int(CURLOPT_MAXFILESIZE_LARGE) << setting;
        QTest::newRow("hosts without a proxy") << QByteArray("GET") << easy << int(CURLOPT_NOPROXY) << setting;
        const QByteArray multi("multi_setopt");
        QTest::newRow("socket callback") << QByteArray("GET") << multi << int(CURLMOPT_SOCKETFUNCTION) << setting;
        QTest::newRow("timer callback") << QByteArray("POST") << multi << int(CURLMOPT_TIMERFUNCTION) << setting;
        // The header list is refused its "Expect:" line: the first one of a GET, the second one of a POST.
        QTest::newRow("first header") << QByteArray("GET") << QByteArray("slist_append") << 0 << setting;
        QTest::newRow("second header") << QByteArray("POST") << QByteArray("slist_append") << 0 << setting;
        const QString notTaken = QStringLiteral("The request was not sent: the network library did not take it.");
        QTest::newRow("adding the handle") << QByteArray("POST") << QByteArray("multi_add_handle") << 0 << notTaken;
    }

    // A libcurl that turns down an option the transport's rules rest on, or anything else a request needs, is not
    // given the request unguarded, and the request does not wait for its deadline.
    void libcurlRefusalSendsNothing()
    {
        // Every row must fail at once with Network and status 0, and nothing may reach the fake.
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, function);
        QFETCH(int, option);
        QFETCH(QString, description);
        const CurlApi *library = CurlApi::get();
        QVERIFY(library);
        // The real table, which the replacement functions forward to.
        g_library = *library;
        g_refusedOption = option;
        // A full copy of the real table; only the function the row names is replaced below.
        CurlApi refusing = *library;
        if (function == "easy_setopt")
            refusing.easy_setopt = &setoptRefusing<&CurlApi::easy_setopt, CURLE_UNKNOWN_OPTION>;
        if (function == "multi_setopt")
            refusing.multi_setopt = &setoptRefusing<&CurlApi::multi_setopt, CURLM_UNKNOWN_OPTION>;
        if (function == "slist_append") {
            // Captureless, so it converts to the table's function pointer. It returns null only
            // for the "Expect:" line and forwards everything else.
            refusing.slist_append = [](curl_slist *list, const char *text) -> curl_slist * {
                return qstrcmp(text, "Expect:") == 0 ? nullptr : g_library.slist_append(list, text);
            };
        }
        if (function == "multi_add_handle")
            refusing.multi_add_handle = [](CURLM *, CURL *) { return CURLM_OUT_OF_MEMORY; };

        const OutcomePtr outcome = callThrough(refusing, method);
        // callThrough has already waited, so the failure must be there without waiting for a
        // deadline.
        QVERIFY(outcome->done());
        QCOMPARE(outcome->failures, 1);
        QCOMPARE(int(outcome->error.kind), int(HttpError::Network));
        QCOMPARE(outcome->error.description, description);
        QCOMPARE(outcome->error.statusCode, 0);
        QCOMPARE(m_fake->requests().size(), 0);
    }

    // What a transfer made with its transport's table goes back to that table, not to whatever get() answers now.
    void transfersKeepTheirTransportsLibrary()
    {
        // Counting functions wrap the real ones. Since the override is cleared before the wait,
        // matching counts show the transfer used the table it took when it started.
        const CurlApi *library = CurlApi::get();
        QVERIFY(library);
        g_library = *library;
        g_calls = Calls();
        CurlApi counting = *library;
        counting.easy_init = []() {
            ++g_calls.handlesMade;
            return g_library.easy_init();
        };
        counting.easy_cleanup = [](CURL *handle) {
            ++g_calls.handlesFreed;
            g_library.easy_cleanup(handle);
        };
        counting.slist_free_all = [](curl_slist *list) {
            ++g_calls.listsFreed;
            g_library.slist_free_all(list);
        };
        counting.easy_getinfo = &getinfoCounting;
        m_fake->enqueue("m", BackendFake::ok(QJsonObject()));

        const OutcomePtr outcome = callThrough(counting, "POST");
        QVERIFY(outcome->done());
        QCOMPARE(outcome->successes, 1);
        // One handle made and freed and one header list freed: nothing leaks and nothing is freed
        // twice.
        QCOMPARE(g_calls.handlesMade, 1);
        QCOMPARE(g_calls.handlesFreed, 1);
        QCOMPARE(g_calls.listsFreed, 1);
        QVERIFY(g_calls.infoRead > 0);
    }

    // Without a handle from libcurl the request fails at once, not at its deadline.
    void noHandleFailsAtOnce()
    {
        // easy_init answers null; the request must fail before anything reaches the fake.
        const CurlApi *library = CurlApi::get();
        QVERIFY(library);
        CurlApi noHandle = *library;
        noHandle.easy_init = []() -> CURL * { return nullptr; };

        const OutcomePtr outcome = callThrough(noHandle, "GET");
        QVERIFY(outcome->done());
        QCOMPARE(outcome->failures, 1);
        QCOMPARE(int(outcome->error.kind), int(HttpError::Network));
        QCOMPARE(outcome->error.description, QStringLiteral("The network connection was lost."));
        QCOMPARE(m_fake->requests().size(), 0);
    }

    // .invalid names never resolve, so only the proxy can answer these addresses. An empty address
    // means the fake's loopback URL.
    void proxyFromTheEnvironment_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("asked");
        QTest::addColumn<bool>("answered");

        // Plain HTTP through a proxy sends the absolute URL in the request line.
        QTest::newRow("http_proxy") << QByteArray("http_proxy") << QStringLiteral("http://backend.invalid/x?")
                                    << QByteArray("GET http://backend.invalid/x?&methodName=m HTTP/1.1") << true;
        QTest::newRow("ALL_PROXY") << QByteArray("ALL_PROXY") << QStringLiteral("http://backend.invalid/x?")
                                   << QByteArray("GET http://backend.invalid/x?&methodName=m HTTP/1.1") << true;
        // HTTPS opens a CONNECT tunnel; the proxy refuses it with 403, so the request cannot
        // succeed.
        QTest::newRow("https_proxy tunnels")
            << QByteArray("https_proxy") << QStringLiteral("https://backend.invalid/x?")
            << QByteArray("CONNECT backend.invalid:443 HTTP/1.1") << false;
        // Loopback bypasses http_proxy, so the fake gets the request and the proxy gets none.
        QTest::newRow("loopback goes direct") << QByteArray("http_proxy") << QString() << QByteArray() << true;
    }

    void proxyFromTheEnvironment()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QString, address);
        QFETCH(QByteArray, asked);
        QFETCH(bool, answered);

        // Refuses tunnels and answers any other request itself, so the reply shows it came through
        // the proxy.
        RawServer proxy([](const RawServer::Request &request) -> RawServer::Answer {
            if (request.line.startsWith("CONNECT"))
                return { response(403, QByteArray(), QByteArray()) };
            return jsonAnswer(R"({"via":"proxy"})");
        });
        // Points the row's variable at this proxy; cleanup unsets it.
        qputenv(variable.constData(), QStringLiteral("http://127.0.0.1:%1").arg(proxy.port()).toUtf8());
        auto outcome = std::make_shared<Outcome>();
        send("GET", address.isEmpty() ? url(kAppInfoPath) : address, { { "methodName", "m" } }, outcome, this);
        QVERIFY(QTest::qWaitFor([&]() { return outcome->done(); }, 5000));

        QCOMPARE(outcome->successes, answered ? 1 : 0);
        if (asked.isEmpty()) {
            QCOMPARE(proxy.requests().size(), 0);
            QCOMPARE(m_fake->requests().size(), 1);
            return;
        }
        QCOMPARE(proxy.requests().size(), 1);
        QCOMPARE(proxy.requests().first().line, asked);
        if (answered)
            QCOMPARE(outcome->reply.toObject().value("via").toString(), QStringLiteral("proxy"));
    }

    // Keys sort by byte order, so the capital "Z" precedes lower-case keys. Only letters, digits
    // and "-_.~" stay raw, and non-ASCII text is escaped as UTF-8 bytes.
    void formEncode_data()
    {
        QTest::addColumn<HttpClient::Parameters>("params");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("empty") << HttpClient::Parameters {} << QByteArray();
        QTest::newRow("sorted by key, capitals first")
            << HttpClient::Parameters { { "token", "t" }, { "methodName", "m" }, { "jsonString", "j" }, { "Z", "" } }
            << QByteArray("Z=&jsonString=j&methodName=m&token=t");
        QTest::newRow("unreserved stay") << HttpClient::Parameters { { "k", "AZaz09-_.~" } }
                                         << QByteArray("k=AZaz09-_.~");
        QTest::newRow("delimiters and line break")
            << HttpClient::Parameters { { "k", "a b+c&d=e/f:g\nh" } } << QByteArray("k=a%20b%2Bc%26d%3De%2Ff%3Ag%0Ah");
        QTest::newRow("chinese as utf-8") << HttpClient::Parameters { { "城市", "充电桩" } }
                                          << QByteArray("%E5%9F%8E%E5%B8%82=%E5%85%85%E7%94%B5%E6%A1%A9");
        // Brackets stay raw in keys only; other reserved characters in keys are escaped as in
        // values.
        QTest::newRow("brackets kept in keys")
            << HttpClient::Parameters { { "a[b]", "[c]" } } << QByteArray("a[b]=%5Bc%5D");
        QTest::newRow("escapes in keys") << HttpClient::Parameters { { "a b&", "{\"x\"}" } }
                                         << QByteArray("a%20b%26=%7B%22x%22%7D");
    }

    // Calls the static encoder directly, with no request and no server.
    void formEncode()
    {
        QFETCH(HttpClient::Parameters, params);
        QFETCH(QByteArray, encoded);
        QCOMPARE(HttpClient::formEncode(params), encoded);
    }
};

// Builds the application and runs each private slot, once per data row, with init and cleanup
// around it.
QTEST_MAIN(TestHttpClient)
#include "tst_httpclient.moc"
