/*
 * Copies dropped or pasted text into data of our own before Qt's inputs read it, so the source's
 * data is read once, for its text alone.
 */
#include "ui/PastedText.h"

#include <QDropEvent>
#include <QMimeData>

std::unique_ptr<QMimeData> PastedText::holding(const QString &text)
{
    auto data = std::make_unique<QMimeData>();
    if (!text.isEmpty())
        data->setText(text);
    return data;
}

void PastedText::drop(QDropEvent *event, const std::function<void(QDropEvent *)> &handle)
{
    const std::unique_ptr<QMimeData> data = holding(event->mimeData()->text());
    QDropEvent own(
        event->position(), event->possibleActions(), data.get(), event->buttons(), event->modifiers(), event->type());
    own.setDropAction(event->dropAction());
    // The drop's answer so far goes into the copy, and whatever handle answers comes back to the
    // drop.
    own.setAccepted(event->isAccepted());
    handle(&own);
    event->setDropAction(own.dropAction());
    event->setAccepted(own.isAccepted());
}
