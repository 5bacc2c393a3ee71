#pragma once

#include <QString>

// Why a route or a guidance run failed.
struct NaviError {
    enum Kind {
        Network, // the request did not get a usable reply
        Service, // the service answered with a failure status
        NoRoute, // the reply holds no path
        InvalidRequest, // missing start or end, or no route to guide along
    };
    Kind kind = Network;
    int code = 0; // the service's info code or the HTTP status, when there is one
    QString message;
};
