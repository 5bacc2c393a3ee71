#include "ui/KeyButton.h"

#include <QApplication>
#include <QKeyEvent>

KeyButton::KeyButton(QWidget *parent)
    : QAbstractButton(parent)
{
    static const bool watching = [] {
        QObject::connect(qApp, &QApplication::focusChanged, qApp, &KeyButton::focusMoved);
        return true;
    }();
    Q_UNUSED(watching);
}

QColor KeyButton::focusTint()
{
    return { 0x00, 0x7A, 0xFF, 28 };
}

void KeyButton::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()
        && !(event->modifiers() & ~Qt::KeypadModifier)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void KeyButton::focusInEvent(QFocusEvent *event)
{
    m_focusReason = event->reason();
    QAbstractButton::focusInEvent(event);
}

// Qt moves the keyboard on with a Tab reason when the widget that had it is hidden or disabled: no person pressed
// Tab, so the button keeps no keyboard (and shows no tint) from it.
void KeyButton::focusMoved(QWidget *old, QWidget *now)
{
    auto *button = qobject_cast<KeyButton *>(now);
    if (!button || !old || (old->isVisible() && old->isEnabled()))
        return;
    if (button->m_focusReason == Qt::TabFocusReason || button->m_focusReason == Qt::BacktabFocusReason)
        button->clearFocus();
}
