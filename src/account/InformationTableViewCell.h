#pragma once

#include "ui/TableViewCell.h"

#include <QPointer>

class ImageView;

// A message row; its icon view is laid out but never given an image.
class InformationTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    explicit InformationTableViewCell(const QString &reuseIdentifier = {}, QWidget *parent = nullptr);

    QPointer<ImageView> iconImageView;
};
