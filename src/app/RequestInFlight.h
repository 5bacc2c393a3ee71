#pragma once

#include <QPointer>
#include <functional>

class HttpOperation;

// The one request a button has out. While it is out a press sends nothing more; that is read from the operation
// itself, so its reply, its failure or its page going away frees the button with nothing to reset.
class RequestInFlight {
public:
    bool isOut() const;
    // Starts the request unless one is still out; false when nothing was sent.
    bool send(const std::function<HttpOperation *()> &start);

private:
    QPointer<HttpOperation> m_operation;
};
