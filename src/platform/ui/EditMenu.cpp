#include "ui/EditMenu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

void EditMenu::routeUndo(
    QMenu *menu, QWidget *input, const std::function<void()> &undo, const std::function<void()> &redo)
{
    const auto runs = [input](QAction *action, QLatin1String name, const char *slot) {
        return action->objectName() == name
            || (action->objectName().isEmpty() && QObject::disconnect(action, SIGNAL(triggered()), input, slot));
    };
    for (QAction *action : menu->actions()) {
        const bool undoes = runs(action, QLatin1String("edit-undo"), SLOT(undo()));
        if (!undoes && !runs(action, QLatin1String("edit-redo"), SLOT(redo())))
            continue;
        // Qt's own step goes, whether the input or the text control it holds runs it; the menu (the input's child
        // too) keeps its part.
        QObject::disconnect(action, nullptr, input, nullptr);
        for (QObject *part : input->children()) {
            if (part != menu)
                QObject::disconnect(action, nullptr, part, nullptr);
        }
        QObject::connect(action, &QAction::triggered, input, undoes ? undo : redo);
    }
}
