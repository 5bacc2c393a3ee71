/*
 * Builds a 44-point white header strip with a left-aligned title button, a full-width tap button
 * and a one-pixel bottom line. A tap on either button goes to heardButton, which passes the header
 * to its delegate. Headers come from getInstanceWrite, which runs awakeFromNib to finish the name
 * button and attach the image view.
 */
#include "charging/ChongdianHeardView.h"

#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/ImageView.h"
#include "ui/Window.h"

ChongdianHeardViewDelegate::~ChongdianHeardViewDelegate() = default;

ChongdianHeardView::ChongdianHeardView()
{
    setBackgroundColor(Qt::white);
    resize(Window::kWidth, kHeight);
    chooseButton = new Button(this);
    chooseButton->setObjectName(QStringLiteral("chooseButton"));
    chooseButton->setTitleFont(Font::system(15));
    chooseButton->setTitleColor(QColor(0x33, 0x33, 0x33));
    chooseButton->setContentHorizontalAlignment(Qt::AlignLeft);
    chooseButton->setTitleEdgeInsets(QMargins(15, 0, 0, 0));
    // Forty points narrower than the strip, leaving room at the right.
    chooseButton->setGeometry(0, 0, Window::kWidth - 40, kHeight);
    // The whole strip answers a tap.
    nameButton = new Button(this);
    // Made after chooseButton, so as a later sibling it lies above it and catches taps across the
    // full width.
    nameButton->setGeometry(0, 0, Window::kWidth, kHeight);
    connect(chooseButton, &Button::clicked, this, &ChongdianHeardView::heardButton);
    connect(nameButton, &Button::clicked, this, &ChongdianHeardView::heardButton);
    // The separator sits on the strip's last pixel row.
    auto *line = new View(QRect(0, kHeight - 1, Window::kWidth, 1), this);
    line->setBackgroundColor(QColor(0xDD, 0xDD, 0xDD));
    // Made without a parent; awakeFromNib attaches and shows it, so a header not made through
    // getInstanceWrite has no visible image.
    imageView = new ImageView;
}

ChongdianHeardView *ChongdianHeardView::getInstanceWrite()
{
    auto *header = new ChongdianHeardView;
    header->awakeFromNib();
    return header;
}

void ChongdianHeardView::awakeFromNib()
{
    nameButton->setContentHorizontalAlignment(Qt::AlignLeft);
    nameButton->setTitleEdgeInsets(QMargins(10, 0, 0, 0));
    imageView->setParent(this);
    imageView->show();
}

void ChongdianHeardView::heardButton()
{
    // With no delegate set, a tap does nothing.
    if (delegate)
        delegate->heardButtonClickWithHeader(this);
}
