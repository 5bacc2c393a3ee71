#include "ui/InputGate.h"

#include "foundation/Scheduler.h"
#include "ui/InputChain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {
bool isKeyEvent(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride
        || type == QEvent::InputMethod;
}

bool within(const QWidget *outer, const QWidget *w)
{
    return InputChain::within(outer, w);
}

// Whether a is drawn above b: at the first parent they share, a's branch stands later among its siblings (Qt keeps
// a widget's children in stacking order), or a lies inside b.
bool drawnAbove(const QWidget *a, const QWidget *b)
{
    QList<const QWidget *> pa, pb;
    for (const QWidget *w = a; w; w = w->parentWidget())
        pa.prepend(w);
    for (const QWidget *w = b; w; w = w->parentWidget())
        pb.prepend(w);
    qsizetype i = 0;
    while (i < pa.size() && i < pb.size() && pa.at(i) == pb.at(i))
        ++i;
    if (i == 0 || i == pa.size())
        return false;
    if (i == pb.size())
        return true;
    const QObjectList &siblings = pa.at(i - 1)->children();
    return siblings.indexOf(pa.at(i)) > siblings.indexOf(pb.at(i));
}
} // namespace

InputGate::InputGate(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    InputChain::addGate(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &InputGate::updateSeen);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &InputGate::updateSeen);
    updateSeen();
}

InputGate::~InputGate() = default;

InputGate *InputGate::of(const QWidget *widget)
{
    return widget ? widget->window()->findChild<InputGate *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

qint64 InputGate::now() const
{
    return Scheduler::instance()->now();
}

void InputGate::hold(QWidget *overlay, Hold how)
{
    if (!overlay)
        return;
    const bool known = std::any_of(
        m_overlays.cbegin(), m_overlays.cend(), [overlay](const Overlay &o) { return o.widget == overlay; });
    m_overlays.removeIf([overlay](const Overlay &o) { return o.widget == overlay; });
    Overlay entry;
    entry.widget = overlay;
    entry.cancel = std::move(how.cancel);
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus->window() == m_window && !within(overlay, focus))
        entry.focusBefore = focus;
    m_overlays << entry;
    if (!known)
        connect(overlay, &QObject::destroyed, this,
            [this]() { m_overlays.removeIf([](const Overlay &o) { return !o.widget; }); });
    changed();
    if (how.appeared)
        appeared(overlay);
    // One that opens under another waits there for the keyboard.
    if (owner() == overlay && !within(overlay, QApplication::focusWidget()))
        overlay->setFocus(Qt::OtherFocusReason);
}

void InputGate::appeared(QWidget *overlay)
{
    for (Overlay &o : m_overlays)
        if (o.widget == overlay && o.appearedAt < 0)
            o.appearedAt = now();
}

void InputGate::pageCameIn()
{
    changed();
}

const InputGate::Overlay *InputGate::top() const
{
    const Overlay *best = nullptr;
    for (const Overlay &o : m_overlays)
        if (o.widget && o.widget->isVisible() && (!best || drawnAbove(o.widget, best->widget)))
            best = &o;
    QWidget *widget = best ? best->widget.data() : nullptr;
    if (widget != m_top) {
        m_top = widget;
        m_topSince = now();
    }
    return best;
}

QWidget *InputGate::owner() const
{
    const Overlay *o = top();
    return o ? o->widget.data() : nullptr;
}

QWidget *InputGate::ownerOf(const QObject *watched) const
{
    if (!m_window)
        return nullptr;
    const bool ours = watched->isWidgetType() ? static_cast<const QWidget *>(watched)->window() == m_window
                                              : watched == m_window->windowHandle();
    return ours ? owner() : nullptr;
}

int InputGate::waitForOverlay(const Overlay &overlay) const
{
    // Not in full view yet, or not seen: at least a whole settling time from now.
    if (overlay.appearedAt < 0 || m_seenSince < 0)
        return kSettleMs;
    const qint64 since = std::max({ m_seenSince, m_topSince, overlay.appearedAt });
    return int(qMax<qint64>(0, since + kSettleMs - now()));
}

int InputGate::msBeforePressAt(const QPoint &windowPos) const
{
    int wait = 0;
    if (m_changedAt >= 0) {
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        wait = int(qMax<qint64>(0, m_changedAt + interval - now()));
    }
    if (const Overlay *o = top()) {
        if (!o->widget->rect().contains(o->widget->mapFrom(m_window, windowPos)))
            return -1;
        wait = qMax(wait, waitForOverlay(*o));
    }
    return wait;
}

int InputGate::msBeforeKey() const
{
    const Overlay *o = top();
    return o ? waitForOverlay(*o) : 0;
}

void InputGate::changed()
{
    const qint64 t = now();
    m_changedAt = t;
    cancelPress();
    // Keys held now, and a key whose release has just answered something, do nothing more until they come up.
    for (auto it = m_keys.begin(); it != m_keys.end(); ++it)
        it->stale = true;
    for (auto it = m_lastRelease.cbegin(); it != m_lastRelease.cend(); ++it)
        if (t - it.value() <= InputChain::kKeyRepeatGapMs && !m_keys.contains(it.key()))
            m_keys.insert(it.key(), HeldKey { true, it.value() });
    if (auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
        button && button->window() == m_window && button->isDown())
        button->setDown(false);
}

void InputGate::cancelPress()
{
    if (!m_press.active || m_press.stale)
        return;
    m_press.stale = true;
    // A button held down comes up at once; its release will be heard away from it.
    for (QWidget *w = m_press.widget; w && w != m_window; w = w->parentWidget()) {
        if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            if (button->isDown())
                button->setDown(false);
            break;
        }
    }
}

void InputGate::updateSeen()
{
    if (!m_window)
        return;
    QWindow *handle = m_window->windowHandle();
    const bool active = handle && handle->isActive();
    if (active)
        m_activationKnown = true;
    else if (m_active)
        forgetHeldInput();
    m_active = active;
    const bool seen = handle && m_window->isVisible() && !m_window->isMinimized() && handle->isExposed()
        && (active || !m_activationKnown);
    if (seen != (m_seenSince >= 0))
        m_seenSince = seen ? now() : -1;
}

// Keys and a press that go on while another window has the keyboard end there: their releases may never come here.
void InputGate::forgetHeldInput()
{
    m_keys.clear();
    m_lastRelease.clear();
    if (m_press.active) {
        cancelPress();
        m_press.orphan = true;
    }
}

void InputGate::overlayGone(QWidget *widget)
{
    QPointer<QWidget> before;
    for (const Overlay &o : std::as_const(m_overlays))
        if (o.widget == widget)
            before = o.focusBefore;
    changed();
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus->window() != m_window)
        return;
    // The keyboard goes to the overlay now on top, else back where it was before this one took it, or nowhere:
    // never on to whatever Qt picks.
    if (const Overlay *o = top()) {
        if (!within(o->widget, focus))
            o->widget->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (before && before->isVisible())
        before->setFocus(Qt::OtherFocusReason);
    else if (focus && (!focus->isVisible() || within(widget, focus) || focus != before))
        focus->clearFocus();
}

void InputGate::focusWithin(QWidget *overlay, bool forward)
{
    QList<QWidget *> chain;
    for (QWidget *w = overlay->nextInFocusChain(); w && w != overlay; w = w->nextInFocusChain()) {
        if (!overlay->isAncestorOf(w))
            continue;
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            chain << w;
    }
    if (chain.isEmpty())
        return;
    const qsizetype at = chain.indexOf(QApplication::focusWidget());
    qsizetype next;
    if (at < 0)
        next = forward ? 0 : chain.size() - 1;
    else
        next = (at + (forward ? 1 : chain.size() - 1)) % chain.size();
    chain.at(next)->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

bool InputGate::refuses(QObject *watched, QEvent *event)
{
    if (!m_window)
        return false;
    if (watched == m_window.data() || watched == m_window->windowHandle())
        windowEvent(event);
    if (watched->isWindowType()) {
        if (watched != m_window->windowHandle())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            return mouseEvent(static_cast<QMouseEvent *>(event));
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return keyEvent(static_cast<QKeyEvent *>(event));
        default:
            return false;
        }
    }
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->window() != m_window)
        return false;
    return overlayEvent(widget, event) || widgetInputEvent(widget, event);
}

// Whether the person sees the window changes with its state, exposure and activation.
bool InputGate::windowEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
    case QEvent::Expose:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        updateSeen();
        break;
    default:
        break;
    }
    return false;
}

// An overlay hidden, shown again or moved in the stack: which one is on top, and since when, is read anew.
bool InputGate::overlayEvent(QWidget *widget, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ZOrderChange) {
        top();
        return false;
    }
    if (type != QEvent::Hide && type != QEvent::Show)
        return false;
    const bool registered = std::any_of(
        m_overlays.cbegin(), m_overlays.cend(), [widget](const Overlay &o) { return o.widget == widget; });
    if (!registered)
        return false;
    if (type == QEvent::Hide && !event->spontaneous())
        overlayGone(widget);
    else
        top();
    return false;
}

// What reaches the widgets: the release of an overtaken press, and anything typed outside the overlay on top.
bool InputGate::widgetInputEvent(QWidget *widget, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        if (m_press.active && !m_press.widget)
            m_press.widget = widget;
        return false;
    }
    if (type == QEvent::MouseButtonRelease && m_cancelRelease) {
        m_cancelRelease = false;
        const auto *release = static_cast<QMouseEvent *>(event);
        InputChain::releaseAway(widget, release->button(), release->buttons(), release->modifiers());
        event->accept();
        return true;
    }
    const Overlay *o = top();
    if (!o || within(o->widget, widget))
        return false;
    if (isKeyEvent(type)) {
        // Nothing typed reaches the page below, not even a key the overlay passed on to its parents.
        event->accept();
        if (type == QEvent::KeyPress && !within(o->widget, QApplication::focusWidget()))
            o->widget->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (type == QEvent::FocusIn) {
        QPointer<QWidget> overlay = o->widget;
        QMetaObject::invokeMethod(
            this,
            [this, overlay]() {
                if (overlay && owner() == overlay && !within(overlay, QApplication::focusWidget()))
                    overlay->setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
    }
    return false;
}

bool InputGate::mouseEvent(QMouseEvent *event)
{
    m_cancelRelease = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Another button, or the double click that follows its press, goes with the press under way.
        if (m_press.active && !m_press.orphan)
            return m_press.stale;
        m_press = Press();
        m_press.active = true;
        m_press.stale = msBeforePressAt(event->position().toPoint()) != 0;
        m_press.delivered = !m_press.stale;
        return m_press.stale;
    case QEvent::MouseMove:
        return m_press.active && m_press.stale && event->buttons() != Qt::NoButton;
    case QEvent::MouseButtonRelease: {
        if (!m_press.active)
            return false;
        const Press press = m_press;
        if (event->buttons() == Qt::NoButton)
            m_press = Press();
        if (!press.stale)
            return false;
        // Refused at its press: the window never saw it. Overtaken: the window must see the release to end its
        // grab, and the widget holding the mouse hears it away from itself.
        m_cancelRelease = press.delivered;
        return !press.delivered;
    }
    default:
        return false;
    }
}

bool InputGate::keyEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool press = event->type() == QEvent::KeyPress;
    const qint64 t = now();
    if (auto held = m_keys.find(key); held != m_keys.end() && held->stale) {
        if (!press) {
            held->releasedAt = t;
            return true;
        }
        // A press right after its release is the held key repeating, marked or not.
        if (event->isAutoRepeat() || held->releasedAt < 0 || t - held->releasedAt <= InputChain::kKeyRepeatGapMs) {
            held->releasedAt = -1;
            return true;
        }
        m_keys.erase(held);
    }
    if (!event->isAutoRepeat()) {
        if (press) {
            m_keys.insert(key, HeldKey());
        } else {
            m_keys.remove(key);
            m_lastRelease.insert(key, t);
        }
    }
    const Overlay *o = top();
    if (!o)
        return false;
    if (waitForOverlay(*o) > 0) {
        // Too early for the overlay: this key does nothing, now or when it comes up.
        if (press)
            m_keys.insert(key, HeldKey { true, -1 });
        return true;
    }
    if (!press)
        return false;
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !mods) {
        const bool forward = key == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
        focusWithin(o->widget, forward);
        return true;
    }
    if (key == Qt::Key_Escape) {
        if (const auto cancel = o->cancel)
            cancel();
        return true;
    }
    return false;
}
