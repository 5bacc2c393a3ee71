/*
 * Lays out the payment sheet: one card holds the title, the amount, the order line and the confirm
 * button, and a separate cancel card sits at the bottom. The constructor builds the texts from the
 * order, moves the overlay's title and message labels out of its text area into the sheet, and
 * styles the labels and buttons. layoutContent places everything from the bottom up and drops the
 * amount and order rows when their text is empty.
 */
#include "services/PaymentSheet.h"

#include "foundation/Money.h"
#include "ui/Font.h"
#include "ui/ScrollView.h"

#include <QAbstractButton>
#include <QLabel>

namespace {
constexpr int kMargin = 8;
constexpr int kButtonHeight = 57;
constexpr int kHeaderHeight = 48;
constexpr int kAmountHeight = 64;
constexpr int kLineHeight = 40;

QString amountOf(const PaymentOrder &order)
{
    const QString amount = order.amount();
    if (amount.isEmpty())
        return QString();
    // Rounded as the pages round it, from the exact decimal: "1.005" is ¥1.01, not the double's ¥1.00.
    const std::optional<Money> money = Money::parse(amount);
    return QStringLiteral("¥") + (money ? money->format() : amount);
}

QString subjectOf(const PaymentOrder &order)
{
    const QString subject = order.subject();
    // No subject means no order line, which hides the message label and collapses its row.
    return subject.isEmpty() ? QString() : QStringLiteral("订单信息：") + subject;
}
} // namespace

PaymentSheet::PaymentSheet(const PaymentOrder &order)
    : ButtonOverlay(QStringLiteral("付款详情"), subjectOf(order),
        { QStringLiteral("确认付款"), QStringLiteral("取消") }, Cancel, -1)
    , m_amountLabel(new QLabel(amountOf(order), this))
{
    m_amountLabel->setTextFormat(Qt::PlainText);
    // Title and order line sit in rows of the sheet itself, around the amount, not in the overlay's text area.
    textArea()->hide();
    for (QLabel *label : { titleLabel(), messageLabel() }) {
        // Reparented out of the hidden text area so they can still show; a label with empty text
        // stays hidden.
        label->setParent(this);
        label->setVisible(!label->text().isEmpty());
    }
    titleLabel()->setFont(Font::boldSystem(17));
    messageLabel()->setFont(Font::system(15));
    m_amountLabel->setFont(Font::boldSystem(32));
    m_amountLabel->setAlignment(Qt::AlignCenter);
    m_amountLabel->setVisible(!m_amountLabel->text().isEmpty());
    const QList<QAbstractButton *> list = buttons();
    // The indexes follow the Button enum, matching the order of the titles passed to the overlay.
    list[Confirm]->setFont(Font::boldSystem(20));
    list[Cancel]->setFont(Font::system(20));
    for (QAbstractButton *button : list) {
        QPalette pal = button->palette();
        // Both buttons get the same blue text colour.
        pal.setColor(QPalette::ButtonText, QColor(0x00, 0x7A, 0xFF));
        button->setPalette(pal);
    }
    layoutContent();
}

QString PaymentSheet::amountText() const
{
    return m_amountLabel->text();
}

void PaymentSheet::layoutContent()
{
    const int cardWidth = width() - 2 * kMargin;
    const QList<QAbstractButton *> list = buttons();
    // The cancel card sits kMargin above the bottom edge, as wide as the sheet less both margins.
    const QRect cancel(kMargin, height() - kMargin - kButtonHeight, cardWidth, kButtonHeight);
    list[Cancel]->setGeometry(cancel);

    const int amountHeight = !m_amountLabel->text().isEmpty() ? kAmountHeight : 0;
    const int subjectHeight = !message().isEmpty() ? kLineHeight : 0;
    // Example: with both amount and subject, 48 + 64 + 40 + 57 = 209 pixels; with neither, 48 + 57
    // = 105.
    const int cardHeight = kHeaderHeight + amountHeight + subjectHeight + kButtonHeight;
    // The main card ends kMargin above the cancel card.
    const QRect card(kMargin, cancel.top() - kMargin - cardHeight, cardWidth, cardHeight);
    int y = card.top();
    titleLabel()->setGeometry(card.left(), y, cardWidth, kHeaderHeight);
    y += kHeaderHeight;
    // One separator goes under the title and one above the confirm button; when there is no amount
    // and no subject the two lie on the same line.
    QList<QLine> separators { QLine(card.left(), y, card.right(), y) };
    m_amountLabel->setGeometry(card.left(), y, cardWidth, amountHeight);
    y += amountHeight;
    messageLabel()->setGeometry(card.left() + 14, y, cardWidth - 28, subjectHeight);
    y += subjectHeight;
    separators << QLine(card.left(), y, card.right(), y);
    list[Confirm]->setGeometry(card.left(), y, cardWidth, kButtonHeight);
    setCards({ card, cancel }, 13);
    setSeparators(separators);
}
