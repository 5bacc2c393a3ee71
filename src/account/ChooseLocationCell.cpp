/*
 * Lays out a location row's text label after the base layout, restyling it on every pass.
 */
#include "account/ChooseLocationCell.h"

#include "ui/Font.h"

ChooseLocationCell::ChooseLocationCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
{
}

void ChooseLocationCell::layoutSubviews()
{
    // Runs first so that the geometry set below replaces whatever the base layout gave the label.
    TableViewCell::layoutSubviews();
    // Leaves 12-pixel margins on each side, so the label is width - 24 wide.
    textLabel()->setGeometry(12, 5, width() - 24, 20);
    textLabel()->setAlignment(Qt::AlignCenter);
    textLabel()->setStyleSheet(QStringLiteral("color:black;"));
    textLabel()->setFont(Font::system(14));
}
