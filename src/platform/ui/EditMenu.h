#pragma once

#include <functional>

class QMenu;
class QWidget;

// The standard context menu of a text input.
namespace EditMenu {
// The menu's undo and redo run undo and redo instead of Qt's own, so they do what the input's keys do. They are
// found by the object names Qt gives them, however Qt connected them; Qt 6.4 names a line edit's not at all, and
// connects them by the slot's signature.
void routeUndo(QMenu *menu, QWidget *input, const std::function<void()> &undo, const std::function<void()> &redo);
} // namespace EditMenu
