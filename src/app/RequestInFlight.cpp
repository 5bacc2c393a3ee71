/*
 * Lets one request out at a time: send runs start only while no earlier operation is both live and
 * unfinished.
 */
#include "app/RequestInFlight.h"

#include "net/HttpOperation.h"

bool RequestInFlight::isOut() const
{
    return m_operation && !m_operation->isFinished();
}

bool RequestInFlight::send(const std::function<HttpOperation *()> &start)
{
    if (isOut())
        return false;
    m_operation = start();
    return true;
}
