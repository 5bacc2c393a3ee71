#pragma once

#include "ui/ButtonOverlay.h"

// The phone's alert: a centred card with title, message and buttons over a dimmed window.
// Indexes: the cancel button is 0 when there is one, the others follow in order.
// Two buttons stand side by side (cancel left); three or more are stacked with cancel at the bottom.
class AlertView : public ButtonOverlay {
    Q_OBJECT
public:
    static constexpr int kWidth = 270;

    AlertView(const QString &title, const QString &message, const QString &cancelButtonTitle,
        const QStringList &otherButtonTitles);

    // The card's frame inside the window.
    QRect cardRect() const { return m_card; }

protected:
    void layoutContent() override;

private:
    static QStringList indexOrder(const QString &cancel, const QStringList &others);

    QRect m_card;
};
