/*
 * Builds a bottom action sheet on ButtonOverlay. indexOrder() fixes the button order, and the
 * constructor styles the title and buttons by those indexes. layoutContent() puts a separate
 * cancel card at the bottom, with a card of title and other buttons above it. It then hands the
 * cards and separator lines to the overlay.
 */
#include "ui/ActionSheet.h"

#include "ui/Font.h"

#include <QAbstractButton>
#include <QLabel>

namespace {
constexpr int kMargin = 8;
constexpr int kButtonHeight = 57;
constexpr int kTitleInset = 14;
const QColor kTint(0x00, 0x7A, 0xFF);
const QColor kDestructive(0xFF, 0x3B, 0x30);
} // namespace

// Empty titles are skipped, so indexes count only shown buttons. For example, "Delete", others
// "Copy", "", "Share", and "Cancel" give Delete 0, Copy 1, Share 2 and Cancel 3.
QStringList ActionSheet::indexOrder(const QString &cancel, const QString &destructive, const QStringList &others)
{
    QStringList titles;
    if (!destructive.isEmpty())
        titles << destructive;
    for (const QString &t : others)
        if (!t.isEmpty())
            titles << t;
    if (!cancel.isEmpty())
        titles << cancel;
    return titles;
}

// indexOrder runs twice, once for the titles and once to place cancel at the last index, the
// list's size minus one.
ActionSheet::ActionSheet(const QString &title, const QString &cancelButtonTitle, const QString &destructiveButtonTitle,
    const QStringList &otherButtonTitles)
    : ButtonOverlay(title, QString(), indexOrder(cancelButtonTitle, destructiveButtonTitle, otherButtonTitles),
        cancelButtonTitle.isEmpty()
            ? -1
            : int(indexOrder(cancelButtonTitle, destructiveButtonTitle, otherButtonTitles).size()) - 1,
        destructiveButtonTitle.isEmpty() ? -1 : 0)
{
    titleLabel()->setFont(Font::boldSystem(13));
    QPalette titlePal = titleLabel()->palette();
    titlePal.setColor(QPalette::WindowText, QColor(0x8F, 0x8F, 0x8F));
    titleLabel()->setPalette(titlePal);
    const QList<QAbstractButton *> list = buttons();
    for (int i = 0; i < list.size(); ++i) {
        // Cancel is bold, the destructive button red and every other button the tint colour.
        list[i]->setFont(i == cancelButtonIndex() ? Font::boldSystem(20) : Font::system(20));
        QPalette pal = list[i]->palette();
        pal.setColor(QPalette::ButtonText, i == destructiveButtonIndex() ? kDestructive : kTint);
        list[i]->setPalette(pal);
    }
    layoutContent();
}

void ActionSheet::layoutContent()
{
    const int cardWidth = width() - 2 * kMargin;
    const QList<QAbstractButton *> list = buttons();
    QList<QRect> cards;
    QList<QLine> separators;
    // Layout builds upward from the window's bottom margin; bottom is the lowest y still free.
    int bottom = height() - kMargin;
    if (cancelButtonIndex() >= 0) {
        const QRect cancel(kMargin, bottom - kButtonHeight, cardWidth, kButtonHeight);
        list[cancelButtonIndex()]->setGeometry(cancel);
        cards << cancel;
        bottom = cancel.top() - kMargin;
    }
    QList<QAbstractButton *> group;
    for (int i = 0; i < list.size(); ++i)
        if (i != cancelButtonIndex())
            group << list[i];
    // The buttons always fit; the title takes what the window leaves above them and scrolls past that.
    const int titleWidth = cardWidth - 2 * kTitleInset;
    const int natural = textHeightForWidth(titleWidth);
    // The title's room is what stays above the screen margin after the buttons and insets, e.g.
    // two buttons take 114 and the insets 28.
    const int room = bottom - kScreenMargin - int(group.size()) * kButtonHeight - 2 * kTitleInset;
    // The shown height is the natural one capped by room, and 0 when room is negative.
    const int shown = qBound(0, natural, qMax(0, room));
    // An empty title, where natural is 0, drops the header and its insets entirely.
    const int headerHeight = natural > 0 ? shown + 2 * kTitleInset : 0;
    const int groupHeight = headerHeight + int(group.size()) * kButtonHeight;
    placeTexts(QRect(kMargin + kTitleInset, bottom - groupHeight + kTitleInset, titleWidth, natural > 0 ? shown : 0));
    if (groupHeight > 0) {
        const QRect card(kMargin, bottom - groupHeight, cardWidth, groupHeight);
        cards << card;
        for (int row = 0; row < group.size(); ++row) {
            const int top = card.y() + headerHeight + row * kButtonHeight;
            group[row]->setGeometry(card.x(), top, cardWidth, kButtonHeight);
            // A separator tops each button except the first one when there is no header.
            if (row > 0 || headerHeight > 0)
                separators << QLine(card.left(), top, card.right(), top);
        }
    }
    setCards(cards, 13);
    setSeparators(separators);
}
