#include "stations/ChooseTypeCell.h"

#include "ui/Font.h"
#include "ui/ImageView.h"

ChooseTypeCell::ChooseTypeCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(Style::Default, reuseIdentifier, parent)
{
    setBackgroundColor(Qt::black);
    contentView()->setBackgroundColor(Qt::black);
    setSelectionStyle(SelectionStyle::None);
    m_icon = new ImageView(contentView());
    m_icon->setContentMode(ImageView::ContentMode::ScaleToFill);
    m_title = new QLabel(contentView());
    m_title->setFont(Font::system(14));
    m_title->setAlignment(Qt::AlignCenter);
    // A style sheet, not the palette: the table's own style sheet would win over a palette colour.
    m_title->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
}

void ChooseTypeCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    m_icon->setGeometry(8, 5, 20, 20);
    m_title->setGeometry(40, 5, 80, 20);
}
