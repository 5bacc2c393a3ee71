#pragma once

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtCore/qnamespace.h>
#include <functional>
#include <optional>

class ButtonOverlay;
class ManualClock;
class QPlainTextEdit;
class QWidget;
class ViewController;
class Window;

// Works the app as a person does: finds what is on screen by its text, taps it through the window
// (so whatever covers it takes the tap), types, and reads the toast, the alert and the title.
class Driver {
public:
    // Shows and activates the window; installs the clock as the scheduler when one is given.
    explicit Driver(Window *window, ManualClock *clock = nullptr);

    Window *window() const { return m_window; }

    // The visible widget whose shown text (label, button, field text or placeholder) or object name
    // is text: overlays first (newest first), then presented screens, then the rest.
    QWidget *find(const QString &text) const;
    QList<QWidget *> findAll(const QString &text) const;
    bool isVisible(const QString &text) const { return find(text) != nullptr; }

    // A click at the widget's centre, delivered to whatever the window has at that point. Like a person, every
    // gesture below first waits (on the clock) until what has just come on screen takes a press or a key.
    bool tap(const QString &text);
    void tap(QWidget *widget);
    // A click at a point of the widget (its own coordinates), delivered the same way.
    void tap(QWidget *widget, QPoint at);
    // A finger pressed on the widget's centre, held while the clock moves on ms, and lifted there; whatever the
    // window has at that point takes the press.
    void hold(QWidget *widget, int ms);
    // Two clicks at the widget's centre intervalMs apart, as the window system sends a double click (within the
    // desktop's interval Qt pairs the second press with a double-click event); the second does not wait for what
    // the first opened.
    void doubleClick(QWidget *widget, int intervalMs);
    void doubleClick(QWidget *widget, int intervalMs, QPoint at);
    // A press at once, without waiting for what has just come on screen (a hand already moving), lifted holdMs
    // later.
    void tapAtOnce(QWidget *widget, int holdMs = 0);
    // The same with another mouse button (the right one opens a context menu, the middle one pastes on X11).
    void click(QWidget *widget, Qt::MouseButton button);
    void click(QWidget *widget, Qt::MouseButton button, QPoint at);
    // Opens the widget's context menu with a right click at its centre and chooses the entry shown as item ("粘贴"
    // for "粘贴(&P)\tCtrl+V"); false when no menu opened or it has no such enabled entry (the menu is closed then).
    bool chooseFromMenu(QWidget *widget, const QString &item);

    // Taps the field and types into it; false when it isn't there or didn't take the focus.
    bool type(const QString &field, const QString &text);
    bool clear(const QString &field);
    // Types into whatever has the focus, without tapping first (the caret stays where it is).
    bool typeHere(const QString &text);
    // A key (with modifiers) on whatever has the focus.
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void pressReturn();
    // Works through steps at the keyboard alone: each a key as a shortcut is written ("Tab", "Shift+Tab", "Space",
    // "Return", "Esc", "Ctrl+A") or "type:" and a text typed into whatever has the focus. False at the first step
    // it cannot take.
    bool pressKeys(const QStringList &steps);
    // A key going down or coming up at once, as the window system delivers it to the window; autoRepeat is its
    // mark for the repeats of a held key (X11 sends them as release and press pairs and Qt marks only some).
    void keyDown(Qt::Key key, bool autoRepeat = false);
    void keyUp(Qt::Key key, bool autoRepeat = false);

    // The text of the toast on screen, or empty.
    QString toast() const;

    struct Alert {
        QString title;
        QString message;
        QStringList buttons;
    };
    // The topmost alert or action sheet.
    std::optional<Alert> alert() const;
    int alertCount() const;
    bool tapAlertButton(const QString &title);

    QString navigationTitle() const;
    ViewController *topScreen() const;
    QString topScreenName() const;

    // Moves the clock on, then delivers what was posted meanwhile.
    void advance(int ms);
    bool waitFor(const std::function<bool()> &condition, int timeoutMs = 5000);
    bool screenshot(const QString &pngPath) const;

    // A finger pressed on the widget's centre, moved by delta in steps and lifted.
    void drag(QWidget *widget, QPoint delta, int steps = 8);
    // A finger pressed at from and lifted at to (both in the widget's coordinates). Where the window system has
    // drag and drop, a drag the moves start (text dragged out of a selection) goes on to the lift and drops there.
    void drag(QWidget *widget, QPoint from, QPoint to, int steps = 8);
    // Selects the text from start to end in one text view as a person does (pressed at one end, moved to the
    // other), then drags the selection by its middle to position in another view or the same one. False when the
    // selection did not come out as asked.
    bool dragText(QPlainTextEdit *source, int start, int end, QPlainTextEdit *target, int position);
    // The same, dropped on the middle of any other widget (a one-line field).
    bool dragText(QPlainTextEdit *source, int start, int end, QWidget *target);

private:
    QList<QWidget *> searchRoots() const;
    // Selects start to end in source, then drags the selection by its middle to a point of the window.
    bool dragSelection(QPlainTextEdit *source, int start, int end, QPoint dropInWindow);
    ButtonOverlay *topAlert() const;
    QList<ButtonOverlay *> alerts() const;
    // Taps the field; the widget that then has the focus, when it is the field or inside it.
    QWidget *focusAfterTap(const QString &field);
    bool typeInto(QWidget *widget, const QString &text);
    static void flush();
    // Moves the clock on until what is on screen takes a press at a point of the window (or a key, without one).
    void waitToAct(std::optional<QPoint> pressAt = std::nullopt);
    void sendKey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text = QString());

    QPointer<Window> m_window;
    ManualClock *m_clock;
};
