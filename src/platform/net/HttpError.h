#pragma once

#include <QByteArray>
#include <QString>

// Why a request failed, worded the way the phone platform words it.
struct HttpError {
    enum Kind {
        Network, // no connection, connection lost, host not found
        TimedOut,
        Cancelled,
        Tls,
        BadUrl,
        Status, // a status outside 200-299
        ContentType, // not a JSON content type
        BadData, // empty body or not a JSON object or array
        TooLarge, // the body passed the client's cap and was dropped
    };

    int statusCode = 0; // 0 when no status arrived
    QString description;
    Kind kind = Network;
    QByteArray body; // what the server sent, if anything
};
