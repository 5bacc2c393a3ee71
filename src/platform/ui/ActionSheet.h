#pragma once

#include "ui/ButtonOverlay.h"

// The phone's action sheet: a card of buttons at the bottom of a dimmed window, cancel apart
// below it. Indexes: the destructive button is 0 when there is one, then the others, cancel last.
class ActionSheet : public ButtonOverlay {
    Q_OBJECT
public:
    ActionSheet(const QString &title, const QString &cancelButtonTitle, const QString &destructiveButtonTitle,
        const QStringList &otherButtonTitles);

    int destructiveButtonIndex() const { return ButtonOverlay::destructiveButtonIndex(); }

protected:
    void layoutContent() override;

private:
    static QStringList indexOrder(const QString &cancel, const QString &destructive, const QStringList &others);
};
