/*
 * Wraps HttpClient GET and POST so callers receive either a JSON object or an error text. route
 * turns the client's success and failure callbacks into one completion and one fault path. GET
 * passes on only the description, while POST adds a network toast and treats status 410
 * separately. parseJSONData checks a raw body against the flag and msg convention.
 */
#include "app/CommonRequestManager.h"

#include "app/PmMessageView.h"
#include "foundation/Json.h"

#include <QStringDecoder>

namespace {
using Failed = std::function<void(int status, const QString &description)>;

// An object reply goes to the completion; any other JSON is a failure like a bad body.
std::pair<HttpClient::Success, HttpClient::Failure> route(CommonRequestManager::CompleteBlock complete, Failed failed)
{
    // A reply that parsed but is not an object fails with the operation's status code, or with 0
    // when there is no operation.
    HttpClient::Success ok = [complete = std::move(complete), failed](HttpOperation *op, const QJsonValue &reply) {
        if (reply.isObject()) {
            if (complete)
                complete(reply.toObject());
        } else {
            failed(op ? op->statusCode() : 0, CommonRequestManager::notAnObjectText());
        }
    };
    HttpClient::Failure fail = [failed](HttpOperation *, const HttpError &error) {
        failed(error.statusCode, error.description);
    };
    return {ok, fail};
}
} // namespace

QString CommonRequestManager::notAnObjectText()
{
    return QStringLiteral("The data couldn’t be read because it isn’t in the correct format.");
}

HttpOperation *CommonRequestManager::GET(const QString &url, const Parameters &parameters, const QObject *context,
                                         CompleteBlock completeBlock, FaultBlock faultBlock)
{
    // GET drops the status, so its fault only ever gets the description text.
    auto [ok, fail] = route(std::move(completeBlock), [faultBlock](int, const QString &description) {
        if (faultBlock)
            faultBlock(description);
    });
    return HttpClient::shared()->get(url, parameters, context, ok, fail);
}

HttpOperation *CommonRequestManager::POST(const QString &url, const Parameters &parameters, const QObject *context,
                                          CompleteBlock completeBlock, FaultBlock faultBlock)
{
    auto [ok, fail] = route(std::move(completeBlock), [faultBlock](int status, const QString &description) {
        if (status == 410) {
            if (faultBlock)
                faultBlock(QStringLiteral("410"));
            return;
        }
        // Every other failure, including a non-object reply, shows the toast before the fault
        // runs.
        PmMessageView::sharedInstance()->showMessage(QStringLiteral("当前网络不可用,请检查你的网络设置"), true);
        if (faultBlock)
            faultBlock(description);
    });
    return HttpClient::shared()->post(url, parameters, context, ok, fail);
}

CommonRequestManager *CommonRequestManager::manager()
{
    // A function-local static, made on the first call.
    static CommonRequestManager instance;
    return &instance;
}

void CommonRequestManager::parseJSONData(const QByteArray &body, CompleteBlock completeBlock, FaultBlock faultBlock)
{
    auto fault = [&faultBlock](const QString &text) {
        if (faultBlock)
            faultBlock(text);
    };
    // Each failure reaches the fault once and returns; with no fault block, failures pass
    // silently.
    if (body.isEmpty()) {
        fault(QStringLiteral("接口没有返回值"));
        return;
    }
    std::optional<QJsonValue> parsed = Json::parse(body);
    if (!parsed) {
        // The retry runs only if the GB18030 codec exists and the whole body decodes without
        // error. The text is then re-encoded as UTF-8 for the second parse.
        QStringDecoder gb18030("GB18030");
        const QString text = gb18030.isValid() ? gb18030.decode(body) : QString();
        if (!text.isEmpty() && !gb18030.hasError())
            parsed = Json::parse(text.toUtf8());
    }
    if (!parsed) {
        fault(QStringLiteral("JSON解析错误！"));
        return;
    }
    if (!parsed->isObject()) {
        fault(QStringLiteral("服务器错误!"));
        return;
    }
    const QJsonObject reply = parsed->toObject();
    // The flag is compared as text, so only a value whose text is "1" succeeds. Any other value,
    // or none, sends the msg text to the fault.
    if (Json::text(reply.value(QLatin1String("flag"))) == QLatin1String("1")) {
        if (completeBlock)
            completeBlock(reply);
    } else {
        fault(Json::text(reply.value(QLatin1String("msg"))));
    }
}
