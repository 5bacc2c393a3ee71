#pragma once

#include "ui/TableViewCell.h"

// A row of the real-name menu: a 20-point icon and a 14-point title.
class RealNameTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    explicit RealNameTableViewCell(
        Style style = Style::Default, const QString &reuseIdentifier = {}, QWidget *parent = nullptr);

protected:
    void layoutSubviews() override;
};
