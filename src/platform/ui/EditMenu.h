#pragma once

#include <QLatin1String>
#include <functional>
#include <initializer_list>

class QMenu;
class QWidget;

// The standard context menu of a text input.
namespace EditMenu {
// An entry of the menu that runs the input's own code in place of Qt's.
struct Route {
    // The object name Qt gives the entry ("edit-undo"), and the input's slot Qt connects it to where it names it not.
    QLatin1String name;
    const char *slot;
    std::function<void()> run;
};
// The entries run what the routes say instead of Qt's own, so they do what the input's keys do. They are found by
// the object names Qt gives them, however Qt connected them; Qt 6.4 names a line edit's not at all, and connects
// them by the slot's signature.
void route(QMenu *menu, QWidget *input, std::initializer_list<Route> routes);
// Undo and redo, routed.
void routeUndo(QMenu *menu, QWidget *input, const std::function<void()> &undo, const std::function<void()> &redo);
} // namespace EditMenu
