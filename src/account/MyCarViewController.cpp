/*
 * Shows a static placeholder page: a title, a back button that pops one level, and a centred,
 * word-wrapped white label on the grey background.
 */
#include "account/MyCarViewController.h"

#include "app/PmColor.h"
#include "ui/Font.h"
#include "ui/NavigationController.h"

#include <QLabel>

MyCarViewController::MyCarViewController(QWidget *parent)
    : ViewController(parent)
{
}

void MyCarViewController::viewDidLoad()
{
    setTitle(QStringLiteral("我的汽车"));
    setBackgroundColor(PmColor::colorWithHexString(QStringLiteral("#EFEFF4")));
    navigationItem()->setLeftBarButtonItem(
        BarButton::withImage(QStringLiteral("top_btn_ic_back.png"), QSize(23, 23), [this]() { leftClick(); }));

    showLabel = new QLabel(QStringLiteral("您还没有添加车辆，车辆管理功能即将上线"), this);
    showLabel->setObjectName(QStringLiteral("showLabel"));
    // Fixed geometry: 30 + 315 + 30 = 375, so the label is centred only on a 375-wide window.
    showLabel->setGeometry(30, 150, 315, 60);
    showLabel->setAlignment(Qt::AlignCenter);
    showLabel->setWordWrap(true);
    showLabel->setFont(Font::system(15));
    // Corner radius 5, clipped.
    showLabel->setStyleSheet(QStringLiteral("QLabel{background:white;color:#666666;border-radius:5px;}"));
}

void MyCarViewController::leftClick()
{
    if (NavigationController *nav = navigationController())
        nav->popViewController(true);
}
