#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QMouseEvent;
class QWidget;

// What is on screen owns the input of one window. The overlay on top (an alert, a sheet, a popup) takes every key
// and press while it stands, and only a press begun on it once it has been in full view for a moment, counted only
// while the window is shown. A page just shown takes no press within the double-click interval. A press or a key that
// was already down when an overlay or a page came does nothing more: its release and repeats go nowhere. So neither
// the second click of a double click nor a held key answers what a person has not seen.
class InputGate : public QObject {
    Q_OBJECT
public:
    // How long an overlay is in full view before it takes a press or a key.
    static constexpr int kSettleMs = 500;
    // A release followed this closely by a press of the same key is a held key's repeat, whatever it is marked.
    static constexpr int kKeyRepeatGapMs = 50;

    // Watches the input of window, a top-level widget, whose child it becomes.
    explicit InputGate(QWidget *window);
    ~InputGate() override;

    // The gate of the window a widget is in, or nullptr.
    static InputGate *of(const QWidget *widget);

    // overlay, a widget inside the window, owns the input from now until it is hidden or gone; cancel, when given,
    // is what Escape does. appeared: whether it is in full view already (false: it fades in and says so later).
    void hold(QWidget *overlay, std::function<void()> cancel = {}, bool appeared = true);
    // The overlay has finished coming into view.
    void appeared(QWidget *overlay);
    // A page has come in: what was pressed before does nothing more, and a press waits a double-click interval.
    void pageCameIn();

    // The overlay that owns the input now, or nullptr.
    QWidget *owner() const;
    // How many milliseconds until a press at a point of the window would be taken (0: now; -1: the point is not on
    // the overlay that owns the input, and no wait makes it so).
    int msBeforePressAt(const QPoint &windowPos) const;
    // The same for a key.
    int msBeforeKey() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Overlay {
        QPointer<QWidget> widget;
        std::function<void()> cancel;
        QPointer<QWidget> focusBefore;
        bool appeared = false;
        // Since when it has been in full view with the window shown; -1 while it is not.
        qint64 inViewSince = -1;
    };
    struct HeldKey {
        bool stale = false;
        // When a stale key last came up; -1 while it is down.
        qint64 releasedAt = -1;
    };

    bool mouseEvent(QMouseEvent *event);
    bool keyEvent(QKeyEvent *event);
    int waitForOverlay(const Overlay &overlay) const;
    const Overlay *top() const;
    void overlayGone(QWidget *widget);
    // Something new is on screen: whatever is held now does nothing more.
    void changed();
    void cancelPress();
    void sendCancel(QWidget *receiver, const QMouseEvent *release);
    void focusWithin(QWidget *overlay, bool forward);
    void windowShown(bool shown);
    qint64 now() const;

    QPointer<QWidget> m_window;
    QList<Overlay> m_overlays;
    bool m_windowShown = false;
    // The last time a page came in or an overlay went; -1 when never.
    qint64 m_changedAt = -1;

    // The press under way, from its press to the release of the last button.
    struct Press {
        bool active = false;
        // Refused or overtaken: its moves and release go nowhere.
        bool stale = false;
        // The widgets had its press, so its release must reach the window too.
        bool delivered = false;
        // The widget that took the press.
        QPointer<QWidget> widget;
    } m_press;
    // The next release a widget gets is an overtaken press's, to be heard away from it.
    bool m_cancelRelease = false;
    bool m_sendingCancel = false;

    QHash<int, HeldKey> m_keys;
    QHash<int, qint64> m_lastRelease;
};
