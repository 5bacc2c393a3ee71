#pragma once

#include "ui/TableViewCell.h"

#include <QPointer>

class AccountDetail;
class ImageView;
class QLabel;

// The row of a bill list: what the movement was, when, its amount with a fixed sign, and the balance after it.
// The all-movements row also shows the kind's icon and takes its sign from the kind.
class BillTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    // sign: "+" or "-"; empty takes the sign of each record's kind.
    BillTableViewCell(const QString &reuseIdentifier, const QString &sign, bool withIcon, QWidget *parent = nullptr);

    void configModel(const AccountDetail &model);

    QPointer<QLabel> rcvTypeLabel;
    QPointer<QLabel> rcvDateLabel;
    QPointer<QLabel> balanceLabel;
    QPointer<QLabel> amountLabel;
    QPointer<ImageView> iconImage;

protected:
    void layoutSubviews() override;

private:
    QString m_sign;
};
