/*
 * Declares the card row cell. Its two labels are public QPointers, and the model copy kept by
 * setCards can be read back through cards().
 */
#pragma once

#include "ui/TableViewCell.h"
#include "wallet/MyCarModel.h"

#include <QPointer>

class QLabel;

// A bound card: its number and balance.
class MyCardViewcell : public TableViewCell {
    Q_OBJECT
public:
    explicit MyCardViewcell(QWidget *parent = nullptr);

    QPointer<QLabel> MyCards;
    QPointer<QLabel> Monney;

    const MyCarModel &cards() const { return m_cards; }
    void setCards(const MyCarModel &cards);

protected:
    void layoutSubviews() override;

private:
    MyCarModel m_cards;
};
