/*
 * Shows a failure card after a scan that did not start charging, and both of its buttons return
 * the user to the root of the navigation stack. viewDidLoad lays out the card and the return
 * button, then calls createUI to install the back button.
 */
#include "charging/NotScanChargeViewController.h"

#include "charging/ChargingPage.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/View.h"
#include "ui/Window.h"

#include <QLabel>

NotScanChargeViewController::NotScanChargeViewController(QWidget *parent)
    : ViewController(parent)
{
    // Set in the constructor, before the page is pushed, so the bottom bar is hidden while it
    // shows.
    setHidesBottomBarWhenPushed(true);
}

void NotScanChargeViewController::viewDidLoad()
{
    setTitle(QStringLiteral("扫码充电"));
    setBackgroundColor(ChargingPage::kBackground);
    const int W = Window::kWidth;
    auto *card = new View(QRect(0, 12, W, 150), this);
    card->setBackgroundColor(Qt::white);
    QLabel *title = ChargingPage::label(card, QRect(0, 36, W, 30), 20, QStringLiteral("扫码充电失败"),
                                        QColor(0xFF, 0x00, 0x00));
    title->setAlignment(Qt::AlignCenter);
    QLabel *hint = ChargingPage::label(card, QRect(20, 76, W - 40, 50), 14,
                                       QStringLiteral("未能开始充电，请确认充电桩空闲且枪已插好后重新扫码"),
                                       QColor(0x66, 0x66, 0x66));
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);

    twoButton = new Button(QStringLiteral("返回充电"), this);
    twoButton->setObjectName(QStringLiteral("twoButton"));
    twoButton->setTitleFont(Font::system(16));
    twoButton->setTitleColor(Qt::white);
    twoButton->setBackgroundColor(ChargingPage::kGreen);
    twoButton->setCornerRadius(3);
    // Centred 250-pixel button: for a width of 375 it starts at x 62, 28 pixels below the card's
    // bottom edge at 162 (12 + 150).
    twoButton->setGeometry((W - 250) / 2, 190, 250, 40);
    connect(twoButton, &Button::clicked, this, &NotScanChargeViewController::click);
    createUI();
}

void NotScanChargeViewController::createUI()
{
    ChargingPage::setBackButton(this, [this] { leftClick(); });
}

void NotScanChargeViewController::leftClick()
{
    // Pops to the root rather than one level, so any page pushed between the tab and this one is
    // skipped as well.
    ChargingPage::popToRoot(this);
}

void NotScanChargeViewController::click()
{
    ChargingPage::popToRoot(this);
}
