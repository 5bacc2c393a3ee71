/*
 * Ends the process right after a window's first paint when the environment asks for it: a probe
 * object owned by the window filters its events and, on the first paint, queues the exit.
 */
#include "ui/FirstFrameProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {
class Probe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            // Removed at once, so later paints before the queued exit cannot queue a second one.
            watched->removeEventFilter(this);
            // Runs once the paint that is under way has reached the screen.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                []() {
                    // _Exit runs no destructors or exit handlers, so every C stream is flushed by
                    // hand first.
                    std::fflush(nullptr);
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};
} // namespace

void FirstFrameProbe::installIfRequested(QWidget *window)
{
    if (!window || qEnvironmentVariableIntValue("AMPORA_EXIT_AFTER_FIRST_FRAME") != 1)
        return;
    window->installEventFilter(new Probe(window));
}
