#pragma once

#include "ui/TableViewCell.h"

// A menu row: a 20-point image at the left and the title in the 14-point system font beside it.
class MyViewTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    explicit MyViewTableViewCell(
        Style style = Style::Default, const QString &reuseIdentifier = {}, QWidget *parent = nullptr);

    // The standard image view shows the named image.
    void setImageNamed(const QString &name);

protected:
    void layoutSubviews() override;
};
