/*
 * Runs a local HTTP server that turns requests into calls on one DevBackend. Method calls on the
 * two portal routes merge the query parameters with any POST form body, take methodName and a JSON
 * jsonString from them, and pass both to handleMethod. Image and /v3 map requests go to their own
 * handlers. Every route converts the backend's Answer into an HTTP response in the same way.
 */
#include "DevBackend.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTextStream>

// Serves the backend protocol for development: scripts/run starts it and points the app at it.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    // The port also builds the base URL handed to the backend, so both agree on where the server
    // answers.
    QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1."), QStringLiteral("port"),
                                  QStringLiteral("8080"));
    // The data folder defaults to a value fixed at build time.
    QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Data folder."), QStringLiteral("dir"),
                                  QStringLiteral(AMPORA_DEVBACKEND_DATA));
    parser.addOption(portOption);
    parser.addOption(dataOption);
    parser.process(app);

    DevBackend backend(parser.value(dataOption),
                       QStringLiteral("http://127.0.0.1:%1").arg(parser.value(portOption)));
    QHttpServer server;

    auto respond = [](const DevBackend::Answer &a) {
        QHttpServerResponse response(a.contentType, a.body, QHttpServerResponse::StatusCode(a.status));
        return response;
    };
    auto methodCall = [&backend, respond](const QHttpServerRequest &request) {
        // Query parameters are decoded first. For a POST, form fields with the same key then
        // overwrite them.
        QMap<QString, QString> params = DevBackend::decodeForm(request.url().query(QUrl::FullyEncoded).toUtf8());
        if (request.method() == QHttpServerRequest::Method::Post) {
            const auto body = DevBackend::decodeForm(request.body());
            for (auto it = body.begin(); it != body.end(); ++it)
                params.insert(it.key(), it.value());
        }
        // A missing or malformed jsonString yields an empty object, so handlers see every argument
        // as absent.
        const QJsonObject args = QJsonDocument::fromJson(params.value(QStringLiteral("jsonString")).toUtf8()).object();
        const QString method = params.value(QStringLiteral("methodName"));
        QTextStream(stdout) << request.url().path() << " " << method << "\n";
        return respond(backend.handleMethod(method, args, params));
    };
    // Both paths share one handler, so any method name is accepted on either route.
    server.route(QStringLiteral("/portal/vomiraAppServcie/rest/servcie/getAppInfo"), methodCall);
    server.route(QStringLiteral("/portal/vomiraAppServcie/rest/token/getRequestInfo"), methodCall);
    server.route(QStringLiteral("/images/<arg>"),
        [&backend, respond](const QString &name) { return respond(backend.handleImage(name)); });
    server.route(QStringLiteral("/v3/<arg>/<arg>"), [&backend, respond](const QString &a, const QString &b,
                                                                         const QHttpServerRequest &request) {
        const auto params = DevBackend::decodeForm(request.url().query(QUrl::FullyEncoded).toUtf8());
        // The two captured segments rebuild the full path for handleMap.
        return respond(backend.handleMap(QStringLiteral("/v3/%1/%2").arg(a, b), params));
    });

    const quint16 port = parser.value(portOption).toUShort();
    // The server binds to the loopback address only. A zero return means the port could not be
    // bound, and the program exits with status 1.
    if (server.listen(QHostAddress::LocalHost, port) == 0) {
        QTextStream(stderr) << "devbackend: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    QTextStream(stdout) << "devbackend: listening on http://127.0.0.1:" << port << "\n";
    return app.exec();
}
