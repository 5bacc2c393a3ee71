#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

// Every delay, timer and countdown of the app goes through here, so tests can swap in a manual clock.
class Scheduler : public QObject {
    Q_OBJECT
public:
    using Callback = std::function<void()>;
    using TimerId = quint64;

    // The scheduler in force; a real one is made on first use.
    static Scheduler *instance();
    // Installs a scheduler (tests: a manual clock). Not owned; pass nullptr to go back to the real one.
    static void setInstance(Scheduler *scheduler);

    // Runs fn once after ms, unless context is gone by then. Returns an id for cancel().
    virtual TimerId after(int ms, const QObject *context, Callback fn) = 0;
    // Runs fn every ms until cancelled or context is gone.
    virtual TimerId every(int ms, const QObject *context, Callback fn) = 0;
    virtual void cancel(TimerId id) = 0;
    virtual bool isActive(TimerId id) const = 0;
    // Milliseconds on this scheduler's clock.
    virtual qint64 now() const = 0;

protected:
    using QObject::QObject;
};

// QTimer behind every entry.
class RealScheduler : public Scheduler {
    Q_OBJECT
public:
    using Scheduler::Scheduler;
    TimerId after(int ms, const QObject *context, Callback fn) override;
    TimerId every(int ms, const QObject *context, Callback fn) override;
    void cancel(TimerId id) override;
    bool isActive(TimerId id) const override;
    qint64 now() const override;

private:
    TimerId start(int ms, bool repeat, const QObject *context, Callback fn);
    std::map<TimerId, QPointer<class QTimer>> m_timers;
    TimerId m_next = 1;
};
