/*
 * Checks BackendFake as an HTTP server on localhost by writing raw bytes to it over a QTcpSocket,
 * so framing and timing are fully controlled. One test pipelines requests in fragments on one
 * keep-alive connection and checks parsing, recording, delayed replies and reply order; the other
 * checks that a route for a path wins over the methodName in the query.
 */
#include "support/BackendFake.h"

#include <QJsonArray>
#include <QTcpSocket>
#include <QtTest>

class TestBackendFake : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Two requests written in pieces on one connection, the first answered late: replies keep request order and the
    // connection stays open for a third.
    void pipelinedRequestsInPiecesOnOneConnection()
    {
        BackendFake fake;
        BackendFake::Reply slow = BackendFake::ok(QJsonObject { { "n", "first" } });
        // Answered 40 ms late, yet its reply must still come before the second's.
        slow.delayMs = 40;
        // Replies are queued per methodName; the third one has status 201 and an array body.
        fake.enqueue("first", slow);
        fake.enqueue("second", BackendFake::ok(QJsonObject { { "n", "second" } }));
        fake.enqueue("third", BackendFake::json(QJsonArray { 3 }, 201));

        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, fake.baseUrl().port());
        QVERIFY(socket.waitForConnected(5000));
        const QByteArray body = "methodName=second&jsonString=%7B%22a%22%3A%22%E4%B8%AD%20x%22%7D";
        const QByteArray stream = "GET /s?methodName=first HTTP/1.1\r\nHost: x\r\n\r\n"
                                  "POST /s? HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                                  "Content-Length: "
            + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        // Twenty bytes do not complete the first request's headers, so nothing is recorded yet.
        socket.write(stream.left(20));
        socket.flush();
        QCoreApplication::processEvents();
        QCOMPARE(fake.requests().size(), 0);
        // All but the last five bytes: the first request is complete, the second body is not.
        socket.write(stream.mid(20, stream.size() - 25));
        socket.flush();
        QVERIFY(fake.waitForRequests(1));
        QCOMPARE(fake.requests().size(), 1); // the second body is still five bytes short
        socket.write(stream.right(5));
        QVERIFY(fake.waitForRequests(2));

        QByteArray received;
        auto replies = [&]() { return received.count("HTTP/1.1 "); };
        QVERIFY(QTest::qWaitFor(
            [&]() {
                received += socket.readAll();
                // Done once two replies have arrived and the second reply's body has ended.
                return replies() == 2 && received.endsWith("\"result\":\"1\"}");
            },
            5000));
        QVERIFY(received.indexOf("\"first\"") < received.indexOf("\"second\""));

        QCOMPARE(fake.requests().size(), 2);
        const BackendFake::RecordedRequest post = fake.requests().at(1);
        QCOMPARE(post.method, QByteArray("POST"));
        QCOMPARE(post.target, QByteArray("/s?"));
        QCOMPARE(post.body, body);
        QCOMPARE(post.methodName, QStringLiteral("second"));
        QCOMPARE(post.json.value("a").toString(), QStringLiteral("中 x"));

        // The same socket is reused to show the connection stayed open after the pipelined
        // replies.
        received.clear();
        socket.write("GET /t?methodName=third HTTP/1.1\r\nHost: x\r\n\r\n");
        QVERIFY(QTest::qWaitFor(
            [&]() {
                received += socket.readAll();
                return received.endsWith("[3]");
            },
            5000));
        QVERIFY(received.startsWith("HTTP/1.1 201 "));
        QCOMPARE(socket.state(), QAbstractSocket::ConnectedState);
    }

    void routesTakePathsBeforeMethodNames()
    {
        BackendFake fake;
        // The query also carries methodName=x; the path route must answer instead, echoing the
        // decoded keywords parameter.
        fake.route("/v3/place/text", [](const BackendFake::RecordedRequest &r) {
            return BackendFake::json(QJsonObject { { "keywords", r.params.value("keywords") } });
        });
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, fake.baseUrl().port());
        QVERIFY(socket.waitForConnected(5000));
        socket.write("GET /v3/place/text?keywords=%E5%85%85%E7%94%B5&methodName=x HTTP/1.1\r\nHost: x\r\n\r\n");
        QByteArray received;
        QVERIFY(QTest::qWaitFor(
            [&]() {
                received += socket.readAll();
                return received.endsWith("}");
            },
            5000));
        QVERIFY(received.endsWith(R"({"keywords":"充电"})"));
    }
};

QTEST_MAIN(TestBackendFake)
#include "tst_backendfake.moc"
