#pragma once

#include "net/HttpClient.h"

#include <QJsonObject>
#include <functional>

// The station query path: a GET under the full-screen activity view, with an alert when it fails.
class TqHttpRequest {
public:
    using Success = std::function<void(HttpOperation *operation, const QJsonObject &reply)>;
    using Failure = std::function<void(HttpOperation *operation, const HttpError &error)>;

    // The callbacks run only while context lives; the activity view goes away and a failure's alert shows regardless.
    static HttpOperation *getURLWithParams(const HttpClient::Parameters &params, const QObject *context,
                                           Success success, Failure failure);
    // Form-encoded POST with a 10-second limit and no activity view.
    static HttpOperation *postURLWithParams(const HttpClient::Parameters &params, const QObject *context,
                                            Success success, Failure failure);
};
