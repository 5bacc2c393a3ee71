/*
 * Confirms a purchased charge code. viewDidLoad builds a card with an icon, a success line, the
 * code and an entry hint, plus a return button below it. The back button and the return button
 * each pop one page, and the list button pushes a new RecordViewController.
 */
#include "charging/PayResultViewController.h"

#include "charging/ChargingPage.h"
#include "charging/RecordViewController.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/View.h"
#include "ui/Window.h"

#include <QLabel>

PayResultViewController::PayResultViewController(QWidget *parent)
    : ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

void PayResultViewController::viewDidLoad()
{
    setTitle(QStringLiteral("预购充电码"));
    setBackgroundColor(ChargingPage::kBackground);
    const int W = Window::kWidth;
    auto *card = new View(QRect(0, 12, W, 190), this);
    card->setBackgroundColor(Qt::white);
    auto *icon = new ImageView(QStringLiteral("charge_btn_ic_codesign"), card);
    icon->setGeometry((W - 50) / 2, 24, 50, 50);
    QLabel *done = ChargingPage::label(card, QRect(0, 86, W, 24), 17, QStringLiteral("购买成功"),
                                       ChargingPage::kGreen);
    done->setAlignment(Qt::AlignCenter);
    // m_chargeNB is read only here, so it must be set before the view loads; changing it later
    // leaves the label unchanged.
    chargeNumberLabel = ChargingPage::label(card, QRect(0, 120, W, 30), 20, QStringLiteral("充电码:%1").arg(m_chargeNB),
                                            QColor(0xFF, 0x80, 0x00), QStringLiteral("chargeNumberLabel"));
    chargeNumberLabel->setAlignment(Qt::AlignCenter);
    // Makes the code text selectable, so it can be copied.
    chargeNumberLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QLabel *hint = ChargingPage::label(card, QRect(0, 156, W, 20), 12, QStringLiteral("请在充电桩上输入充电码开始充电"),
                                       QColor(0x99, 0x99, 0x99));
    hint->setAlignment(Qt::AlignCenter);

    backButton = new Button(QStringLiteral("返回"), this);
    backButton->setObjectName(QStringLiteral("backButton"));
    backButton->setTitleFont(Font::system(16));
    backButton->setTitleColor(Qt::white);
    backButton->setBackgroundColor(ChargingPage::kGreen);
    backButton->setCornerRadius(3);
    // At y 230 the button sits 28 pixels below the card, which ends at 202 (12 + 190).
    backButton->setGeometry((W - 250) / 2, 230, 250, 40);
    connect(backButton, &Button::clicked, this, &PayResultViewController::back);

    ChargingPage::setBackButton(this, [this] { leftClick(); });
    ChargingPage::setListButton(this, [this] { rightClick(); });
}

void PayResultViewController::leftClick()
{
    // Pops only this page, unlike the failed-scan page, which returns to the root.
    navigationController()->popViewController(true);
}

void PayResultViewController::back()
{
    navigationController()->popViewController(true);
}

void PayResultViewController::rightClick()
{
    // Each tap pushes a fresh record page onto the stack.
    navigationController()->pushViewController(new RecordViewController, true);
}
