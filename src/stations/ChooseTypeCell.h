#pragma once

#include "ui/TableViewCell.h"

class ImageView;

// A row of the map's pile-type filter: the stake icon and the title, white on black.
class ChooseTypeCell : public TableViewCell {
    Q_OBJECT
public:
    explicit ChooseTypeCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    ImageView *iconView() const { return m_icon; }
    QLabel *titleLabel() const { return m_title; }

protected:
    void layoutSubviews() override;

private:
    ImageView *m_icon;
    QLabel *m_title;
};
