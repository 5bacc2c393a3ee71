#pragma once

#include "net/HttpClient.h"

#include <QJsonObject>
#include <functional>

// GET and POST to the backend: the reply must be one JSON object.
class CommonRequestManager {
public:
    using Parameters = HttpClient::Parameters;
    using CompleteBlock = std::function<void(const QJsonObject &reply)>;
    using FaultBlock = std::function<void(const QString &error)>;

    // Completion required, fault optional; no message of its own.
    static HttpOperation *GET(const QString &url, const Parameters &parameters, const QObject *context,
                              CompleteBlock completeBlock, FaultBlock faultBlock = {});
    // A failure shows the network toast, except status 410, which reaches the fault as "410" alone.
    static HttpOperation *POST(const QString &url, const Parameters &parameters, const QObject *context,
                               CompleteBlock completeBlock, FaultBlock faultBlock);

    // The text a fault gets when the reply is JSON but not an object.
    static QString notAnObjectText();

    // A shared instance; nothing needs one, the operations are class methods.
    static CommonRequestManager *manager();
    // Reads a body of the other reply convention ("flag" "1" for success, "msg" for the text), retrying a body that
    // does not parse as GB 18030 text.
    static void parseJSONData(const QByteArray &body, CompleteBlock completeBlock, FaultBlock faultBlock);
};
