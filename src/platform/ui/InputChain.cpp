/*
 * Installs one application-wide event filter, created on first use as a child of the application.
 * For input-related events, it first asks each registered gate whether it refuses the event and
 * which overlay owns the input, then runs the stages in Stage order. Gates and stage contexts are
 * held by QPointer and dropped once their objects are destroyed. releaseAway sends a made-up
 * release that the filter lets through without asking anyone.
 */
#include "ui/InputChain.h"

#include "ui/InputGate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QWidget>
#include <algorithm>

namespace {
// What the gate or a stage reads: input, and what changes who sees it. Everything else (paints, timers, layout)
// passes at once.
bool concernsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ZOrderChange:
    case QEvent::Expose:
    case QEvent::WindowStateChange:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ApplicationStateChange:
        return true;
    default:
        return false;
    }
}
} // namespace

InputChain::InputChain()
    : QObject(qApp)
{
    qApp->installEventFilter(this);
}

InputChain *InputChain::instance()
{
    // A QPointer, so that once the application deletes its child chain, a later call creates a new
    // one, but only while qApp exists.
    static QPointer<InputChain> chain;
    if (!chain && qApp)
        chain = new InputChain;
    return chain;
}

void InputChain::add(QObject *context, Stage stage, Filter filter)
{
    InputChain *chain = instance();
    if (!chain || !context)
        return;
    auto &entries = chain->m_entries;
    // Inserting before the first entry of a later stage keeps the list sorted. For example, adding
    // Drag to [Shake, Drag, Keyboard] places it before Keyboard, after the existing Drag.
    const auto at
        = std::find_if(entries.begin(), entries.end(), [stage](const Entry &e) { return int(e.stage) > int(stage); });
    entries.insert(at, Entry { context, stage, std::move(filter) });
}

void InputChain::remove(QObject *context)
{
    if (InputChain *chain = instance())
        chain->m_entries.removeIf([context](const Entry &e) { return e.context == context; });
}

void InputChain::addGate(InputGate *gate)
{
    if (InputChain *chain = instance())
        chain->m_gates << gate;
}

bool InputChain::within(const QWidget *outer, const QWidget *w)
{
    return outer && w && (w == outer || outer->isAncestorOf(w));
}

void InputChain::releaseAway(
    QWidget *receiver, Qt::MouseButton button, Qt::MouseButtons stillDown, Qt::KeyboardModifiers modifiers)
{
    if (!receiver)
        return;
    const QPointF away(-100000.0, -100000.0);
    QMouseEvent release(QEvent::MouseButtonRelease, away, away, away, button, stillDown, modifiers);
    InputChain *chain = instance();
    // While the flag is set, eventFilter returns false at once. The rollback restores the earlier
    // value, even when calls nest.
    const QScopedValueRollback passing(chain->m_releasingAway, true);
    QCoreApplication::sendEvent(receiver, &release);
}

bool InputChain::eventFilter(QObject *watched, QEvent *event)
{
    if (m_releasingAway || !concernsInput(event->type()))
        return false;
    Event e { watched, event, nullptr, false };
    m_gates.removeAll(nullptr);
    // The list may change while a gate acts (an overlay's cancel opens a window): walk a copy.
    const auto gates = m_gates;
    for (const auto &gate : gates) {
        if (!gate)
            continue;
        // Once one gate refuses, the || skips refuses() on the later gates. The first gate that
        // names an owner sets it.
        e.refused = e.refused || gate->refuses(watched, event);
        if (!e.owner)
            e.owner = gate->ownerOf(watched);
    }
    m_entries.removeIf([](const Entry &entry) { return !entry.context; });
    const auto entries = m_entries;
    for (const Entry &entry : entries) {
        if (entry.context && entry.filter(e) && !e.refused)
            return true;
    }
    return e.refused;
}
