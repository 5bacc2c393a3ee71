#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class InputGate;
class QWidget;

// The application's one input filter. Qt runs application filters in the reverse order they were installed in, so
// several of them decide in an order written nowhere; here it is written down. The gate of each window decides
// first; then, in this order, what acts on a page: the shake key, drags, the keyboard helper. An event the gate
// refuses goes no further than the stages, which hear it as refused (to end what it began, never to act on it);
// and each stage is told which overlay owns the input, so nothing acts on the page below one.
class InputChain : public QObject {
    Q_OBJECT
public:
    enum class Stage { Shake, Drag, Keyboard };

    struct Event {
        QObject *watched;
        QEvent *event;
        // The overlay that owns the input of the event's window, or nullptr.
        QWidget *owner;
        // The gate took the event: it reaches nothing, and a stage only ends what it began with it.
        bool refused;
    };
    // True takes the event.
    using Filter = std::function<bool(const Event &)>;

    // X11 repeats a held key as a release and a press that Qt does not always mark as a repeat: a press of the same
    // key this soon after its release is the repeat.
    static constexpr int kKeyRepeatGapMs = 50;

    // Runs filter at its stage while context lives (or until removed); stages added twice run in the order added.
    static void add(QObject *context, Stage stage, Filter filter);
    static void remove(QObject *context);
    static void addGate(InputGate *gate);

    // Ends a press that something new overtook: the widget holding the mouse hears its release far away from
    // itself, so a button comes up without a click, a list takes no tap and a drag ends. No stage sees it.
    static void releaseAway(QWidget *receiver, Qt::MouseButton button, Qt::MouseButtons stillDown = Qt::NoButton,
        Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // Whether w is within outer (outer itself included).
    static bool within(const QWidget *outer, const QWidget *w);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    InputChain();
    static InputChain *instance();

    struct Entry {
        QPointer<QObject> context;
        Stage stage;
        Filter filter;
    };
    QList<Entry> m_entries;
    QList<QPointer<InputGate>> m_gates;
    bool m_releasingAway = false;
};
