/*
 * Turns the answer a text input gives a drag from another program into a copy or a refusal. hover
 * runs the input's own handling and, where that accepted the drag, replaces its answer by what
 * takes says. ask raises a flag around an edit hook so that the input's own puts are only noted.
 */
#include "ui/OutsideDrop.h"

#include <QDropEvent>
#include <QMimeData>

#include <utility>

bool OutsideDrop::isOutside(const QDropEvent *event)
{
    return event->source() == nullptr;
}

void OutsideDrop::answer(QDropEvent *event, bool takes)
{
    if (takes && (event->possibleActions() & Qt::CopyAction)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
    }
}

void OutsideDrop::hover(QDragMoveEvent *event, const std::function<bool(const QString &, QPoint)> &takes,
    const std::function<void()> &handle)
{
    // Drags from within the app keep whatever the input's own handling answers, moves included.
    if (!isOutside(event)) {
        handle();
        return;
    }
    // Asked first: a hook may move the caret, which the input's handling then puts where the text would go.
    const bool taken = takes(event->mimeData()->text(), event->position().toPoint());
    handle();
    if (event->isAccepted())
        answer(event, taken);
}

bool OutsideDrop::ask(const std::function<bool()> &hook)
{
    const bool asking = std::exchange(m_asking, true);
    m_put = false;
    const bool allowed = hook();
    m_asking = asking;
    return allowed || m_put;
}
