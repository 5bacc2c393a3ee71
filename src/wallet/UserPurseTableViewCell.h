#pragma once

#include "ui/TableViewCell.h"

#include <QPointer>

class ImageView;

// A payment-way row of the wallet; the mark shows the chosen way.
class UserPurseTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    explicit UserPurseTableViewCell(QWidget *parent = nullptr);

    QPointer<ImageView> _xuanzhongImg;

protected:
    void layoutSubviews() override;
};
