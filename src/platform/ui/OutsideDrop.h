#pragma once

#include <QPoint>
#include <QString>
#include <functional>

class QDragMoveEvent;
class QDropEvent;

// Text dragged over an input from another program. Under X11 that program takes its text out by the answer it got
// while the drag hovered, whatever the drop then did; so the input answers what its drop would do, and never a move
// (moves stay within the app). To know, it asks its edit hook about the edit the drop would make; what the hook
// would put in itself meanwhile is noted, not put in.
class OutsideDrop {
public:
    // No widget of this app is the drag's source.
    static bool isOutside(const QDropEvent *event);
    // A copy where the input takes all or part of the text (if the other program offers one), else nothing.
    static void answer(QDropEvent *event, bool takes);
    // A drag entering or moving over an input: its own handling, then for a drag from another program the answer
    // of takes, told the text and the point (the event's) where the drop would put it.
    static void hover(QDragMoveEvent *event, const std::function<bool(const QString &text, QPoint at)> &takes,
        const std::function<void()> &handle);

    // Asks hook about an edit nobody has made: true when it lets the edit in or would put something in itself.
    bool ask(const std::function<bool()> &hook);
    // While ask runs, the input's own puts (setText, replaceText) only come here.
    bool isAsking() const { return m_asking; }
    void notePut(bool changesText) { m_put = m_put || changesText; }

private:
    bool m_asking = false;
    bool m_put = false;
};
