#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QMouseEvent;
class QWidget;

// What is on screen owns the input of one window. The overlay on top on screen (an alert, a sheet, a pop-up) takes
// every key and press while it stands, and only a press begun on it once the person has seen it for a moment: it on
// top, the window exposed on screen and active. A page just shown takes no press within the double-click interval.
// A press or a key that was already down when an overlay or a page came does nothing more: its release and repeats
// go nowhere. So neither the second click of a double click nor a held key answers what a person has not seen.
// It decides first among the application's input filters (see InputChain).
class InputGate : public QObject {
    Q_OBJECT
public:
    // How long an overlay is seen before it takes a press or a key.
    static constexpr int kSettleMs = 500;

    // How an overlay owns the input: cancel, when given, is what Escape does; appeared: whether it is in full view
    // already (false: it fades in and says so later, through appeared()).
    struct Hold {
        std::function<void()> cancel;
        bool appeared = true;
    };

    // Watches the input of window, a top-level widget, whose child it becomes.
    explicit InputGate(QWidget *window);
    ~InputGate() override;

    // The gate of the window a widget is in, or nullptr.
    static InputGate *of(const QWidget *widget);

    // overlay, a widget inside the window, owns the input from now until it is hidden or gone, whenever it is the
    // overlay on top on screen.
    void hold(QWidget *overlay, Hold how);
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

    // For InputChain: whether this gate takes the event away from everything else (it was not seen, or it belongs
    // to a press or a key that something new overtook), and the overlay that owns the input watched is for.
    bool refuses(QObject *watched, QEvent *event);
    QWidget *ownerOf(const QObject *watched) const;

private:
    struct Overlay {
        QPointer<QWidget> widget;
        std::function<void()> cancel;
        QPointer<QWidget> focusBefore;
        // When it had come into full view; -1 while it fades in.
        qint64 appearedAt = -1;
    };
    struct HeldKey {
        bool stale = false;
        // When a stale key last came up; -1 while it is down.
        qint64 releasedAt = -1;
    };

    // The steps of refuses().
    bool windowEvent(QEvent *event);
    bool mouseEvent(QMouseEvent *event);
    bool keyEvent(QKeyEvent *event);
    bool overlayEvent(QWidget *widget, QEvent *event);
    bool widgetInputEvent(QWidget *widget, QEvent *event);

    const Overlay *top() const;
    int waitForOverlay(const Overlay &overlay) const;
    void overlayGone(QWidget *widget);
    // Something new is on screen: whatever is held now does nothing more.
    void changed();
    void cancelPress();
    void focusWithin(QWidget *overlay, bool forward);
    // Reads again whether the person sees the window: shown, exposed and, where the window system says so, active.
    void updateSeen();
    void forgetHeldInput();
    qint64 now() const;

    QPointer<QWidget> m_window;
    QList<Overlay> m_overlays;
    // Since when the person has seen the window; -1 while not.
    qint64 m_seenSince = -1;
    // Whether the window system has ever made the window active. Where it never does (an X server without a window
    // manager, nobody having given the window the keyboard), being active cannot be asked for.
    bool m_activationKnown = false;
    // Whether the window had the keyboard the last time it was read: what was held is forgotten when it loses it.
    bool m_active = false;
    // The overlay on top the last time it was read, and since when it has been.
    mutable QPointer<QWidget> m_top;
    mutable qint64 m_topSince = -1;
    // The last time a page came in or an overlay went; -1 when never.
    qint64 m_changedAt = -1;

    // The press under way, from its press to the release of the last button.
    struct Press {
        bool active = false;
        // Refused or overtaken: its moves and release go nowhere.
        bool stale = false;
        // The widgets had its press, so its release must reach the window too.
        bool delivered = false;
        // The window lost the keyboard during it: its release may have gone elsewhere, so the next press is new.
        bool orphan = false;
        // The widget that took the press.
        QPointer<QWidget> widget;
    } m_press;
    // The next release a widget gets is an overtaken press's, to be heard away from it.
    bool m_cancelRelease = false;

    QHash<int, HeldKey> m_keys;
    QHash<int, qint64> m_lastRelease;
};
