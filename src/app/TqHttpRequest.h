#pragma once

#include "net/HttpClient.h"

#include <QJsonObject>
#include <functional>
#include <optional>
#include <type_traits>

// The station query path: a GET under the full-screen activity view, with an alert when it fails.
class TqHttpRequest {
public:
    using Success = std::function<void(HttpOperation *operation, const QJsonObject &reply)>;
    using Failure = std::function<void(HttpOperation *operation, const HttpError &error)>;

    // The callbacks run only while context lives; the activity view goes away and a failure's alert shows regardless.
    static HttpOperation *getURLWithParams(const HttpClient::Parameters &params, const QObject *context,
                                           Success success, Failure failure);
    // The same GET for a reply read straight from its bytes by read, without a QJsonDocument in between (a station
    // list can carry tens of thousands of stations). read runs on every reply that passes the status and content-type
    // checks; its nullopt (not a JSON object) fails as a bad reply does. success runs only while context lives.
    template <typename Reply>
    static HttpOperation *getURLWithParams(const HttpClient::Parameters &params, const QObject *context,
        std::type_identity_t<std::function<std::optional<Reply>(const QByteArray &body)>> read,
        std::type_identity_t<std::function<void(HttpOperation *, Reply reply)>> success, Failure failure)
    {
        return getBytes(
            params, context,
            [read = std::move(read), success = std::move(success)](
                HttpOperation *op, const QByteArray &body, bool deliver) {
                std::optional<Reply> reply = read(body);
                if (reply && deliver && success)
                    success(op, std::move(*reply));
                return reply.has_value();
            },
            std::move(failure));
    }
    // Form-encoded POST with a 10-second limit and no activity view.
    static HttpOperation *postURLWithParams(const HttpClient::Parameters &params, const QObject *context,
                                            Success success, Failure failure);

private:
    // Reads a body, handing it on when deliver; false when it is not a JSON object.
    using BytesReader = std::function<bool(HttpOperation *operation, const QByteArray &body, bool deliver)>;
    static HttpOperation *getBytes(
        const HttpClient::Parameters &params, const QObject *context, BytesReader read, Failure failure);
};
