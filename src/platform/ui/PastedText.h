#pragma once

#include <QString>
#include <functional>
#include <memory>

class QDropEvent;
class QMimeData;

// Text that comes in from the clipboard or a drop. The data belongs to whoever put it there, possibly another
// program that changes or empties it while it is read (under X11 each format is fetched when asked for, and Qt's
// text inputs ask format by format): its text is read once, and what Qt's inputs get is data of ours holding that
// text alone.
namespace PastedText {
// Data holding text as plain text; holding nothing when text is empty.
std::unique_ptr<QMimeData> holding(const QString &text);
// Runs handle with a copy of the drop whose data is ours, holding the text of the drop's data read once; what
// handle answers (taken or not, and the action) goes back to the drop.
void drop(QDropEvent *event, const std::function<void(QDropEvent *)> &handle);
} // namespace PastedText
