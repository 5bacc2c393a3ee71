#pragma once

#include <QObject>

// Counts the requests in flight; the status-bar spinner of the phone shows while it is enabled and above zero.
class NetworkActivity : public QObject {
    Q_OBJECT
public:
    static NetworkActivity *instance();

    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    int count() const { return m_count; }

    void increment();
    void decrement();

Q_SIGNALS:
    void changed(int count);

private:
    using QObject::QObject;
    int m_count = 0;
    bool m_enabled = false;
};
