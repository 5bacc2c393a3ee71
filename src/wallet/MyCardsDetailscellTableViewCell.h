#pragma once

#include "ui/TableViewCell.h"
#include "wallet/CardsDetailsModel.h"

#include <QPointer>

class MarqueeLabel;
class QLabel;

class CardsDetailscellDelegate {
public:
    virtual ~CardsDetailscellDelegate() = default;
    virtual void appCellDownload() = 0;
};

// One transaction of a card: serial number, quantity charged, pile kind and address, amount and time.
class MyCardsDetailscellTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    explicit MyCardsDetailscellTableViewCell(QWidget *parent = nullptr);

    QPointer<QLabel> bargainingnumLabel;
    QPointer<QLabel> PowerLabel;
    QPointer<QLabel> zhuangleixingLabel;
    QPointer<MarqueeLabel> cardAddrLabel;
    QPointer<QLabel> tradMoneyLabel;
    QPointer<QLabel> timeLabel;
    // Outlets of the layout that the details page leaves as they are.
    QPointer<QLabel> CardsNum, statusLabel, balanceLabel, yingyetingLabel, bargainingtimeLabel;

    QString cardss;
    CardsDetailsModel DetailModel;
    void setCardsDetailModel(const CardsDetailsModel &model) { DetailModel = model; }

    CardsDetailscellDelegate *delegate = nullptr;
    void relieve();

protected:
    void layoutSubviews() override;

private:
    QList<QLabel *> m_captions;
};
