#include "app/ServeViewController.h"

#include "ui/Font.h"

#include <QLabel>

void ServeViewController::viewDidLoad()
{
    setBackgroundColor(QColor(0xEF, 0xEF, 0xF4));
    showLabel = new QLabel(QStringLiteral("更多充电服务即将上线，敬请期待"), this);
    showLabel->setObjectName(QStringLiteral("showLabel"));
    showLabel->setAlignment(Qt::AlignCenter);
    showLabel->setWordWrap(true);
    showLabel->setFont(Font::system(16));
    showLabel->setGeometry(40, 180, 295, 80);
    // Rounded corners, radius 5.
    showLabel->setStyleSheet(QStringLiteral("QLabel{background:white;color:#333333;border-radius:5px;}"));
}
