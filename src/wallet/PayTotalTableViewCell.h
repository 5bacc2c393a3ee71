#pragma once

#include "ui/TableViewCell.h"

#include <QPointer>

class QLabel;

// A row of the pay-password settings: its icon and text.
class PayTotalTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    explicit PayTotalTableViewCell(QWidget *parent = nullptr);

    QPointer<QLabel> titleImage;
    QPointer<QLabel> titleLabel;

protected:
    void layoutSubviews() override;
};
