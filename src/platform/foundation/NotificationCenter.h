#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <vector>

// Named notifications inside the process. Delivery is synchronous, in the order observers registered.
class NotificationCenter {
public:
    using Handler = std::function<void(const QVariant &object, const QVariantMap &userInfo)>;
    using ObserverId = quint64;

    static NotificationCenter *defaultCenter();

    void post(const QString &name, const QVariant &object = {}, const QVariantMap &userInfo = {});
    // The observer lives as long as context (skipped and dropped once it is gone) or until remove().
    ObserverId observe(const QString &name, const QObject *context, Handler handler);
    void remove(ObserverId id);
    // Live observers of name (all names when empty).
    int observerCount(const QString &name = {}) const;

private:
    struct Observer {
        ObserverId id;
        QString name;
        bool bound;
        QPointer<const QObject> context;
        Handler handler;
        bool alive() const { return !bound || context; }
    };
    std::vector<Observer> m_observers;
    ObserverId m_next = 1;
};
