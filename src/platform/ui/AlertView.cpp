/*
 * Lays out an alert card on a ButtonOverlay. The constructor passes the button titles in index
 * order, with cancel at 0 or -1 when there is none, then sets fonts and the tint and lays out.
 * layoutContent sizes the card from the text height and the button rows and centres it in the
 * widget. It then places the texts and buttons, collects separator lines and hands the card and
 * separators to the base class.
 */
#include "ui/AlertView.h"

#include "ui/Font.h"

#include <QAbstractButton>
#include <QLabel>

namespace {
constexpr int kButtonHeight = 44;
constexpr int kPadding = 20;
constexpr int kTextInset = 16;
const QColor kTint(0x00, 0x7A, 0xFF);
} // namespace

// Empty titles are dropped, so cancel is index 0 only when it is non-empty. For example, cancel ""
// with others ["OK", ""] gives ["OK"] and cancel index -1.
QStringList AlertView::indexOrder(const QString &cancel, const QStringList &others)
{
    QStringList titles;
    if (!cancel.isEmpty())
        titles << cancel;
    for (const QString &t : others)
        if (!t.isEmpty())
            titles << t;
    return titles;
}

AlertView::AlertView(const QString &title, const QString &message, const QString &cancelButtonTitle,
    const QStringList &otherButtonTitles)
    : ButtonOverlay(
        title, message, indexOrder(cancelButtonTitle, otherButtonTitles), cancelButtonTitle.isEmpty() ? -1 : 0, -1)
{
    titleLabel()->setFont(Font::boldSystem(17));
    messageLabel()->setFont(Font::system(13));
    const QList<QAbstractButton *> list = buttons();
    for (int i = 0; i < list.size(); ++i) {
        list[i]->setFont(i == cancelButtonIndex() ? Font::boldSystem(17) : Font::system(17));
        QPalette pal = list[i]->palette();
        pal.setColor(QPalette::ButtonText, kTint);
        list[i]->setPalette(pal);
    }
    layoutContent();
}

void AlertView::layoutContent()
{
    // 270 - 2 * 16 = 238 pixels for the title and message.
    const int textWidth = kWidth - 2 * kTextInset;
    const QList<QAbstractButton *> list = buttons();
    // Exactly two buttons share one row; any other count takes one row per button.
    const bool sideBySide = list.size() == 2;
    const int rows = sideBySide ? 1 : int(list.size());
    // The buttons always fit; the texts take what the window leaves and scroll past that.
    const int natural = textHeightForWidth(textWidth);
    const int room = height() - 2 * kScreenMargin - rows * kButtonHeight - 2 * kPadding;
    // The text height is capped at the room left and never goes below zero when the buttons alone
    // overfill the window.
    const int shown = qBound(0, natural, qMax(0, room));
    // Without text there is no text area; otherwise the shown height gets padding above and below.
    const int textHeight = natural > 0 ? shown + 2 * kPadding : 0;
    // At least kPadding stands above the buttons even when there is no text.
    const int cardHeight = qMax(textHeight, kPadding) + rows * kButtonHeight;
    m_card = QRect((width() - kWidth) / 2, (height() - cardHeight) / 2, kWidth, cardHeight);
    placeTexts(QRect(m_card.x() + kTextInset, m_card.y() + kPadding, textWidth, natural > 0 ? shown : 0));

    QList<QLine> separators;
    // m_card.bottom() + 1 is the card's bottom edge, so the button rows end exactly there.
    const int buttonsTop = m_card.bottom() + 1 - rows * kButtonHeight;
    // The line between the texts and the buttons is drawn only when both are present.
    if (!list.isEmpty() && textHeight > 0)
        separators << QLine(m_card.left(), buttonsTop, m_card.right(), buttonsTop);
    if (sideBySide) {
        // Cancel (index 0) on the left.
        const int half = kWidth / 2;
        list[0]->setGeometry(m_card.x(), buttonsTop, half, kButtonHeight);
        list[1]->setGeometry(m_card.x() + half, buttonsTop, kWidth - half, kButtonHeight);
        separators << QLine(m_card.x() + half, buttonsTop, m_card.x() + half, m_card.bottom());
    } else {
        // Stacked: the others in order, cancel last at the bottom.
        QList<QAbstractButton *> order;
        // The other buttons keep their index order, and cancel is appended last so it sits in the
        // bottom row.
        for (int i = 0; i < list.size(); ++i)
            if (i != cancelButtonIndex())
                order << list[i];
        if (cancelButtonIndex() >= 0)
            order << list[cancelButtonIndex()];
        for (int row = 0; row < order.size(); ++row) {
            const int top = buttonsTop + row * kButtonHeight;
            order[row]->setGeometry(m_card.x(), top, kWidth, kButtonHeight);
            // Every row below the first gets a separator along its top edge.
            if (row > 0)
                separators << QLine(m_card.left(), top, m_card.right(), top);
        }
    }
    setCards({ m_card }, 13);
    setSeparators(separators);
}
