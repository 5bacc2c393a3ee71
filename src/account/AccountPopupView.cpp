/*
 * A modal pop-up base. The constructor builds the card and its title, showOver() attaches the
 * cover to a page, and remove() takes it off. The card is painted by the cover itself at bgView's
 * geometry, which resizeEvent keeps centred.
 */
#include "account/AccountPopupView.h"

#include "ui/Font.h"
#include "ui/InputGate.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

AccountPopupView::AccountPopupView(const QString &title, int cardHeight)
{
    setBackgroundColor(QColor(0, 0, 0, 100));
    bgView = new View(QRect(0, 0, kCardWidth, cardHeight), this);
    titleLabel = new QLabel(title, bgView);
    titleLabel->setGeometry(0, 12, kCardWidth, 22);
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setFont(Font::system(16));
}

void AccountPopupView::showOver(QWidget *page)
{
    setParent(page);
    setGeometry(0, 0, page->width(), page->height());
    raise();
    show();
    // With no gate on the page the pop-up still shows, but nothing holds the input; the gate's
    // callback closes it through remove().
    if (InputGate *gate = InputGate::of(page))
        gate->hold(this, { [this] { remove(); } });
}

void AccountPopupView::remove()
{
    hide();
    // Deletion is deferred, so a call from inside the pop-up's own handlers does not destroy it
    // mid-call.
    deleteLater();
}

void AccountPopupView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    // Centred horizontally, 40 px above the vertical centre, never above the top. For example, a
    // 300-high card on a 600-high page sits at y = (600 − 300) / 2 − 40 = 110.
    bgView->move((width() - bgView->width()) / 2, qMax(0, (height() - bgView->height()) / 2 - 40));
}

void AccountPopupView::mousePressEvent(QMouseEvent *event)
{
    // The page under the cover gets nothing.
    event->accept();
}

void AccountPopupView::paintEvent(QPaintEvent *event)
{
    View::paintEvent(event);
    // The card: white with corners of radius 8.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(bgView->geometry(), kCornerRadius, kCornerRadius);
}
