/*
 * Shows one switch row and keeps it in step with the session's isOnOff flag, which is true while
 * push is off. Each appearance shows the flag's negation, and each change flips the flag and
 * registers or unregisters push.
 */
#include "account/InformationSetViewController.h"

#include "account/AccountPage.h"
#include "app/KvSimpleManager.h"
#include "app/PmColor.h"
#include "services/PushService.h"
#include "ui/Font.h"
#include "ui/Switch.h"
#include "ui/Window.h"

#include <QLabel>

InformationSetViewController::InformationSetViewController(QWidget *parent)
    : ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

void InformationSetViewController::viewDidLoad()
{
    setTitle(QStringLiteral("消息设置"));
    setBackgroundColor(PmColor::colorWithHexString(QStringLiteral("#EFEFF4")));
    AccountPage::addBackButton(this);

    auto *row = new View(QRect(0, 20, Window::kWidth, 50), this);
    row->setBackgroundColor(Qt::white);
    auto *label = new QLabel(QStringLiteral("接收推送消息"), row);
    label->setGeometry(15, 0, 200, 50);
    label->setFont(Font::system(15));
    onOff = new Switch(row);
    onOff->setObjectName(QStringLiteral("onOff"));
    // Right-aligned 15 pixels from the edge and centred in the 50-pixel row.
    onOff->move(Window::kWidth - 15 - onOff->width(), (row->height() - onOff->height()) / 2);
    // viewWillAppear replaces this with the session's state before the page shows.
    onOff->setOn(true);
    connect(onOff, &Switch::valueChanged, this, &InformationSetViewController::onOffChanged);
}

void InformationSetViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // The switch tells the session's state each time, also when push is off.
    onOff->setOn(!KvSimpleManager::sharedInstance()->isOnOff);
}

void InformationSetViewController::onOffChanged()
{
    KvSimpleManager *session = KvSimpleManager::sharedInstance();
    PushService *push = PushService::shared();
    // The switch's new value is not read; the session flag alone decides, and it is flipped before
    // the push call.
    if (!session->isOnOff) {
        session->isOnOff = true;
        push->unregisterForRemoteNotifications();
    } else {
        session->isOnOff = false;
        push->registerForRemoteNotifications(PushService::Badge | PushService::Sound | PushService::Alert, {});
    }
}
