/*
 * Builds the charge code record page: six state lists, titled and kept in creation order, of which
 * the first four become tabs and the last two stay hidden children of the page, plus a back button
 * that pops the page.
 */
#include "charging/RecordViewController.h"

#include "charging/AllProgramViewController.h"
#include "charging/ChargingPage.h"
#include "charging/HasBeenChargingViewController.h"
#include "charging/HasCancelViewController.h"
#include "charging/NotChargingViewController.h"
#include "charging/NotPayViewController.h"
#include "charging/OverdueChargingViewController.h"
#include "ui/NavigationController.h"
#include "ui/TabContainer.h"

RecordViewController::RecordViewController(QWidget *parent)
    : TabsPageViewController(parent)
{
}

QList<ChargeCodeListViewController *> RecordViewController::lists() const
{
    QList<ChargeCodeListViewController *> out;
    // A list already destroyed comes out as null, so the result keeps one entry per list made, in
    // order.
    for (const auto &list : m_lists)
        out << list.data();
    return out;
}

void RecordViewController::viewDidLoad()
{
    setTitle(QStringLiteral("预购充电码记录"));
    setBackgroundColor(ChargingPage::kBackground);

    // Each list sends its request while it is being made.
    auto make = [this](ChargeCodeListViewController *list, const QString &title) {
        list->setTitle(title);
        // m_lists gets every list here, so its order is the order of the make calls below.
        m_lists << list;
        return list;
    };
    auto *all = make(new AllProgramViewController, QStringLiteral("全部"));
    auto *notCharging = make(new NotChargingViewController, QStringLiteral("未充电"));
    auto *charged = make(new HasBeenChargingViewController, QStringLiteral("已充电"));
    auto *overdue = make(new OverdueChargingViewController, QStringLiteral("已过期"));
    // Made and loaded with the page, shown by no tab, gone with the page.
    make(new HasCancelViewController(this), QStringLiteral("已取消"))->hide();
    make(new NotPayViewController(this), QStringLiteral("未支付"))->hide();
    all->setBackgroundColor(QColor(0x99, 0x66, 0x33));
    charged->setBackgroundColor(QColor(0xFF, 0x80, 0x00));
    overdue->setBackgroundColor(QColor(0xFF, 0x00, 0xFF));

    TabContainer *tabs = makeContainer();
    // Each tab's title is the one make set on its list.
    for (ChargeCodeListViewController *list : {all, notCharging, charged, overdue})
        tabs->addPage(list->title(), list);

    ChargingPage::setBackButton(this, [this] { navigationController()->popViewController(true); });
}
