#pragma once

#include <QString>

// What WeChat reports back to the app when it returns: the kind of request answered and its error code
// (0 success, -1 general failure, -2 cancelled by the user).
struct BaseResp {
    enum class Type { Base, PayResp };
    enum ErrCode { Success = 0, Common = -1, UserCancel = -2 };

    Type type = Type::Base;
    int errCode = Common;
    QString errStr;
    // Pay responses: the key the backend gave the order, when WeChat passes it back.
    QString returnKey;
};
