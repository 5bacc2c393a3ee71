#include "ui/FirstFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {
enum class State { NoWindow, Waiting, Out };

struct Pending {
    bool bound;
    QPointer<const QObject> context;
    std::function<void()> work;
};

State g_state = State::NoWindow;
QList<Pending> g_pending;

void release()
{
    if (g_state == State::Out)
        return;
    g_state = State::Out;
    // Work queued from inside released work runs at once, after what was queued before it.
    while (!g_pending.isEmpty()) {
        Pending next = g_pending.takeFirst();
        if (!next.bound || next.context)
            next.work();
    }
}

class Watcher : public QObject {
public:
    explicit Watcher(QWidget *window)
        : QObject(window)
    {
        window->installEventFilter(this);
        // A window that never gets painted (minimised, off screen) must not hold the work back for good.
        QTimer::singleShot(2000, this, &release);
    }
    ~Watcher() override { release(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Once the paint under way has gone out.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &release, Qt::QueuedConnection);
        }
        return false;
    }
};
} // namespace

void FirstFrame::windowShown(QWidget *window)
{
    if (g_state != State::NoWindow || !window)
        return;
    g_state = State::Waiting;
    new Watcher(window);
}

void FirstFrame::after(const QObject *context, std::function<void()> work)
{
    if (g_state != State::Waiting) {
        work();
        return;
    }
    g_pending.append(Pending { context != nullptr, context, std::move(work) });
}

bool FirstFrame::isOut()
{
    return g_state != State::Waiting;
}
