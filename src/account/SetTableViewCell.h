#pragma once

#include "ui/TableViewCell.h"

#include <QPointer>

class ImageView;
class QLabel;

// A settings row: the icon in the standard image view at the left, the title in titleLabel.
class SetTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    explicit SetTableViewCell(const QString &reuseIdentifier = {}, QWidget *parent = nullptr);

    // The layout's own image view stays empty: the icon goes into the standard image view.
    QPointer<ImageView> titleImage;
    QPointer<QLabel> titleLabel;

protected:
    void layoutSubviews() override;
};
