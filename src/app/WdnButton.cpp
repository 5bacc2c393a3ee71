/*
 * Lays out the title label and the icon once, from the frame given at construction; nothing here
 * moves them if the button is resized later.
 */
#include "app/WdnButton.h"

#include "ui/Font.h"
#include "ui/ImageView.h"

#include <QLabel>

WdnButton::WdnButton(const QRect &frame, const QString &title, const QString &imageName, QWidget *parent)
    : QAbstractButton(parent)
{
    setGeometry(frame);
    const int w = frame.width();
    const int h = frame.height();

    m_label = new QLabel(title, this);
    // The label spans from a quarter to three quarters of the width: for a 200-wide frame, x is 50
    // and the width is 100.
    m_label->setGeometry(w / 4, 0, w / 2, h);
    m_label->setFont(Font::system(14));
    m_label->setAlignment(Qt::AlignCenter);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    m_label->setPalette(palette);
    // Mouse events pass through the label to the button, so a tap on the title presses it.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_imageView = new ImageView(imageName, this);
    // The icon sits 20 left of the label's x and is centred vertically: for a height of 44, y is
    // (44 − 15) / 2 = 14.
    m_imageView->setGeometry(m_label->x() - 20, (h - 15) / 2, 15, 15);
    m_imageView->setContentMode(ImageView::ContentMode::ScaleToFill);
    m_imageView->setUserInteractionEnabled(true);
}

void WdnButton::paintEvent(QPaintEvent *)
{
    // No background of its own; the label and the icon draw everything.
}
