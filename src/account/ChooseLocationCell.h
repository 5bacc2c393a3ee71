#pragma once

#include "ui/TableViewCell.h"

// A row of a location list: the place's name centred in black 14-point text.
class ChooseLocationCell : public TableViewCell {
    Q_OBJECT
public:
    explicit ChooseLocationCell(
        Style style = Style::Default, const QString &reuseIdentifier = {}, QWidget *parent = nullptr);

protected:
    void layoutSubviews() override;
};
