/*
 * Points a text input's Qt context-menu actions at given functions. An action matches a route by
 * its object name or, when unnamed, if a connection of its triggered() to the route's slot
 * existed. A matched action is cut from the input and all its children but the menu, then runs the
 * route's function with the input as context.
 */
#include "ui/EditMenu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <algorithm>

void EditMenu::route(QMenu *menu, QWidget *input, std::initializer_list<Route> routes)
{
    const auto runs = [input](QAction *action, const Route &route) {
        return action->objectName() == route.name
            || (action->objectName().isEmpty() && QObject::disconnect(action, SIGNAL(triggered()), input, route.slot));
    };
    for (QAction *action : menu->actions()) {
        const auto found = std::find_if(routes.begin(), routes.end(), [&](const Route &r) { return runs(action, r); });
        if (found == routes.end())
            continue;
        // Qt's own step goes, whether the input or the text control it holds runs it; the menu (the input's child
        // too) keeps its part.
        QObject::disconnect(action, nullptr, input, nullptr);
        for (QObject *part : input->children()) {
            if (part != menu)
                QObject::disconnect(action, nullptr, part, nullptr);
        }
        QObject::connect(action, &QAction::triggered, input, found->run);
    }
}

void EditMenu::routeUndo(
    QMenu *menu, QWidget *input, const std::function<void()> &undo, const std::function<void()> &redo)
{
    route(menu, input,
        { { QLatin1String("edit-undo"), SLOT(undo()), undo }, { QLatin1String("edit-redo"), SLOT(redo()), redo } });
}
