/*
 * Draws equal-width title buttons over a marker line and reports the chosen index to a delegate.
 * Taps and changeWithIndex both go through btnDown, which recolors the titles, slides the line and
 * then calls the delegate.
 */
#include "charging/PlanOrderTopView.h"

#include "ui/Animations.h"
#include "ui/Button.h"
#include "ui/Window.h"

namespace {
const QColor kBlue(0x55, 0x88, 0xD7);
const QColor kGrey(0x77, 0x77, 0x77);
} // namespace

PlanOrderTopViewDelegate::~PlanOrderTopViewDelegate() = default;

PlanOrderTopView::PlanOrderTopView(const QRect &frame, QWidget *parent)
    : View(frame, parent)
{
    // Runs in the constructor; the member initializer has already filled _titleArr, so four
    // buttons are made.
    steup();
}

PlanOrderTopView *PlanOrderTopView::getInstance()
{
    return new PlanOrderTopView(QRect(0, 0, Window::kWidth, 48));
}

void PlanOrderTopView::steup()
{
    const int W = Window::kWidth;
    setBackgroundColor(QColor(0xCB, 0xCB, 0xCB));
    for (int i = 0; i < _titleArr.size(); ++i) {
        auto *button = new Button(_titleArr.at(i), this);
        button->setGeometry(i * W / 4, 0, W / 4, 45);
        button->setBackgroundColor(QColor(0xF3, 0xF3, 0xF3));
        button->setTitleColor(kGrey);
        button->setProperty("tag", kTagBase + i);
        connect(button, &Button::clicked, this, [this, button] { btnDown(button); });
        _btnArr << button;
    }
    lineView = new View(QRect(10, 45, W / 4 - 20, 3), this);
    lineView->setBackgroundColor(kBlue);
}

void PlanOrderTopView::btnDown(Button *button)
{
    const int W = Window::kWidth;
    for (Button *b : std::as_const(_btnArr))
        b->setTitleColor(b == button ? kBlue : kGrey);
    // The tag holds kTagBase plus the button's position; e.g. if W were 320, index 2 sends the
    // line to x = 170 with width 60.
    const int index = button->property("tag").toInt() - kTagBase;
    const QRect from = lineView->geometry();
    const QRect to(index * W / 4 + 10, 45, W / 4 - 20, 3);
    // A tap during a slide stops it, and the new slide starts from wherever the line stood.
    Animations::cancel(m_lineAnimation);
    m_lineAnimation = Animations::animate(lineView, 300, [this, from, to](qreal p) {
        lineView->setGeometry(from.x() + qRound((to.x() - from.x()) * p), to.y(), to.width(), to.height());
    });
    if (delegate)
        delegate->selectBtnWithIndex(index);
}

void PlanOrderTopView::changeWithIndex(int index)
{
    if (index >= 0 && index < _btnArr.size())
        btnDown(_btnArr.at(index));
}
