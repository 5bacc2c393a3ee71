/*
 * Keeps a view's alpha in an opacity effect parented to the view: set adds, updates or removes it,
 * and of reads it back.
 */
#include "ui/ViewAlpha.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

#include <algorithm>

void ViewAlpha::set(QWidget *view, double alpha)
{
    if (!view)
        return;
    alpha = std::clamp(alpha, 0.0, 1.0);
    // Null for a missing effect or one of another kind; either way a new opacity effect is
    // installed below, and Qt deletes any effect it replaces.
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(view->graphicsEffect());
    // An alpha of 1.5 is clamped to 1 and lands here.
    if (alpha >= 1.0) {
        if (effect)
            view->setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(view);
        view->setGraphicsEffect(effect);
    }
    effect->setOpacity(alpha);
}

double ViewAlpha::of(const QWidget *view)
{
    const auto *effect = view ? qobject_cast<const QGraphicsOpacityEffect *>(view->graphicsEffect()) : nullptr;
    return effect ? effect->opacity() : 1.0;
}
