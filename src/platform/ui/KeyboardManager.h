#pragma once

#include "ui/InputChain.h"

#include <QObject>
#include <QPointer>

class QWidget;

// What a phone's keyboard helper gives every screen: Tab and Shift-Tab walk the text inputs of the
// current screen in on-screen order, the input being edited is scrolled into view, and a tap on the
// background ends editing.
class KeyboardManager : public QObject {
    Q_OBJECT
public:
    static KeyboardManager *shared();

    void setEnable(bool enable);
    bool isEnabled() const { return m_enabled; }
    // Kept for the screens that set it; there is no on-screen toolbar to tint on the desktop.
    void setToolbarTintEnabled(bool enabled) { m_toolbarTint = enabled; }
    bool isToolbarTintEnabled() const { return m_toolbarTint; }
    void setShouldResignOnTouchOutside(bool resign) { m_resignOnTouchOutside = resign; }
    bool shouldResignOnTouchOutside() const { return m_resignOnTouchOutside; }

    // The text inputs of the screen that holds widget, top to bottom and left to right.
    static QList<QWidget *> textInputsAround(QWidget *widget);
    static bool isTextInput(const QObject *object);

private:
    // Its stage of the application's input.
    bool filterInput(const InputChain::Event &e);
    KeyboardManager();
    bool moveFocus(QWidget *from, bool forward);
    void focusChanged(QWidget *now);

    bool m_enabled = true;
    bool m_toolbarTint = false;
    bool m_resignOnTouchOutside = true;
};
