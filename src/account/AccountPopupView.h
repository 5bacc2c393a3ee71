#pragma once

#include "ui/View.h"

class QLabel;

// What the personal-information pop-ups share: a dimmed cover over the whole page and a white rounded card
// (bgView) in its middle with a title. It takes every touch and key while it stands; Escape closes it with nothing
// chosen, as its cancel button does where it has one.
class AccountPopupView : public View {
    Q_OBJECT
public:
    static constexpr int kCardWidth = 270;
    static constexpr int kCornerRadius = 8;

    View *bgView = nullptr;

    // Covers the page's view (0, 0, its width, its height) and shows; it owns the window's input while it stands.
    void showOver(QWidget *page);
    // Takes the pop-up off the page.
    void remove();

protected:
    AccountPopupView(const QString &title, int cardHeight);

    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    QLabel *titleLabel = nullptr;
};
