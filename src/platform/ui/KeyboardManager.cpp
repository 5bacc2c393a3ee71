/*
 * Gives every screen keyboard help through one shared object that sits at the keyboard stage of
 * the input chain and also listens to the application's focus changes. A plain Tab or Shift-Tab
 * pressed in the focused editable text input goes to moveFocus, which ranks the text inputs of the
 * same screen with textInputsAround and focuses the neighbour. A mouse press outside any input
 * control clears focus from a text input in the same window. A newly focused text input inside a
 * scroll area is scrolled into view. setEnable turns all three behaviours off together.
 */
#include "ui/KeyboardManager.h"

#include "ui/InputChain.h"
#include "ui/NavigationController.h"
#include "ui/TabBarController.h"
#include "ui/Window.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextEdit>

#include <algorithm>

// Created on first use. The QPointer lets a later call make a new manager if the old one, parented
// to the application, has been destroyed.
KeyboardManager *KeyboardManager::shared()
{
    static QPointer<KeyboardManager> manager;
    if (!manager)
        manager = new KeyboardManager;
    return manager;
}

KeyboardManager::KeyboardManager()
    : QObject(qApp)
{
    // Registers filterInput at the keyboard stage; the lambda lets the chain reach the private
    // member.
    InputChain::add(this, InputChain::Stage::Keyboard, [this](const InputChain::Event &e) { return filterInput(e); });
    // Only the newly focused widget matters; the one losing focus is ignored.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusChanged(now); });
}

void KeyboardManager::setEnable(bool enable)
{
    m_enabled = enable;
}

// Only editable text counts: a read-only QLineEdit, QPlainTextEdit or QTextEdit gives false, as
// does any other object, including null, since qobject_cast of null yields null.
bool KeyboardManager::isTextInput(const QObject *object)
{
    if (auto *line = qobject_cast<const QLineEdit *>(object))
        return !line->isReadOnly();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(object))
        return !plain->isReadOnly();
    if (auto *rich = qobject_cast<const QTextEdit *>(object))
        return !rich->isReadOnly();
    return false;
}

namespace {
// Widgets a press may land on without ending editing: text inputs plus buttons, sliders, combo
// boxes and spin boxes.
bool isInputControl(const QWidget *widget)
{
    return KeyboardManager::isTextInput(widget) || qobject_cast<const QAbstractButton *>(widget)
        || qobject_cast<const QAbstractSlider *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QAbstractSpinBox *>(widget);
}

// The screen a widget belongs to: the outermost controller below a navigation or tab container or the
// window, or the overlay it sits in.
QWidget *screenOf(QWidget *widget)
{
    // Walks up from widget, keeping the outermost plain ViewController seen so far, and stops at
    // the first boundary. For example, a QLineEdit in a form inside controller A, pushed on a
    // NavigationController, gives A.
    QWidget *screen = nullptr;
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<ViewController *>(w) && !qobject_cast<NavigationController *>(w)
            && !qobject_cast<TabBarController *>(w))
            screen = w;
        QWidget *parent = w->parentWidget();
        if (!parent || w->isWindow() || qobject_cast<NavigationController *>(parent)
            || qobject_cast<TabBarController *>(parent) || qobject_cast<Window *>(parent))
            return screen ? screen : w;
    }
    return screen;
}
} // namespace

QList<QWidget *> KeyboardManager::textInputsAround(QWidget *widget)
{
    // A null widget, or one with no screen, gives an empty list.
    QWidget *screen = widget ? screenOf(widget) : nullptr;
    if (!screen)
        return {};
    struct Placed {
        QWidget *widget;
        QPoint centre;
    };
    QList<Placed> placed;
    // findChildren searches at every depth, so nested inputs are gathered too; hidden or disabled
    // ones are skipped so focus never lands where it cannot be seen or used.
    for (QWidget *child : screen->findChildren<QWidget *>()) {
        if (!isTextInput(child) || !child->isVisible() || !child->isEnabled())
            continue;
        // Centres are mapped into the screen's coordinates so inputs in different sub-layouts
        // compare on one grid.
        placed.append({ child, child->mapTo(screen, child->rect().center()) });
    }
    // Rows first: inputs whose centres share a line are ordered left to right.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) {
        // Rows need exactly equal y. Example: centres (200,50), (10,50), (10,80) sort as (10,50),
        // (200,50), (10,80); stable_sort keeps findChildren order for identical centres.
        if (a.centre.y() != b.centre.y())
            return a.centre.y() < b.centre.y();
        return a.centre.x() < b.centre.x();
    });
    QList<QWidget *> out;
    for (const Placed &p : placed)
        out.append(p.widget);
    return out;
}

bool KeyboardManager::moveFocus(QWidget *from, bool forward)
{
    const QList<QWidget *> inputs = textInputsAround(from);
    // A from that is not among the screen's visible, enabled text inputs leaves the key unhandled.
    const int at = int(inputs.indexOf(from));
    if (at < 0)
        return false;
    const int to = at + (forward ? 1 : -1);
    // Like the phone's previous/next arrows: nothing beyond the first and the last.
    if (to >= 0 && to < inputs.size())
        inputs[to]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Reports the key handled even at either end, where focus stays where it is.
    return true;
}

void KeyboardManager::focusChanged(QWidget *now)
{
    // Disabled, focus lost (now is null) or focus on something other than text: nothing to scroll.
    if (!m_enabled || !now || !isTextInput(now))
        return;
    // Only the nearest enclosing QScrollArea is considered; the loop returns there whether or not
    // it scrolled.
    for (QWidget *w = now->parentWidget(); w; w = w->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(w)) {
            // Skips a scroll area whose content widget does not contain the input; otherwise keeps
            // 20 points of vertical margin around the input and none horizontally.
            if (scroll->widget() && scroll->widget()->isAncestorOf(now))
                scroll->ensureWidgetVisible(now, 0, 20);
            return;
        }
    }
}

bool KeyboardManager::filterInput(const InputChain::Event &e)
{
    // Under an overlay it helps only inside it; what the gate refused it never sees.
    auto *widget = qobject_cast<QWidget *>(e.watched);
    if (!m_enabled || e.refused || (e.owner && !InputChain::within(e.owner, widget)))
        return false;
    QEvent *event = e.event;
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Only Tab or Backtab without Ctrl, Alt or Meta; Shift is let through because Shift-Tab
        // may arrive as Backtab or as Tab with Shift.
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (!tab || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        QWidget *focused = QApplication::focusWidget();
        // The key must target the focused text input or one of its children, so a Tab aimed at
        // another widget is not taken.
        if (!widget || !focused || !isTextInput(focused) || (widget != focused && !focused->isAncestorOf(widget)))
            return false;
        // Backtab always moves back; Tab moves back only with Shift held.
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        return moveFocus(focused, forward);
    }
    // Presses are never consumed: after clearing focus the function still returns false, so the
    // press reaches its widget.
    if (event->type() == QEvent::MouseButtonPress && m_resignOnTouchOutside) {
        QWidget *focused = QApplication::focusWidget();
        if (!widget || !focused || !isTextInput(focused))
            return false;
        // Walks from the pressed widget up to its window; a press on or inside any input control
        // keeps the focus, so tapping a button beside a field does not end editing first.
        for (QWidget *w = widget; w; w = w->parentWidget()) {
            if (isInputControl(w))
                return false;
            if (w->isWindow())
                break;
        }
        // A press in another window leaves the focus alone.
        if (widget->window() == focused->window())
            focused->clearFocus();
    }
    return false;
}
