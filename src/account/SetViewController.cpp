/*
 * Runs the settings page. viewDidLoad fills two parallel lists, one title and one icon name per
 * section, then builds a grouped table that asks this page for its rows. cellForRow reuses or
 * makes a SetTableViewCell and reads both lists at [section][row]. didSelectRow pushes the
 * password pages for sections 0 and 1 and only toasts for the rest.
 */
#include "account/SetViewController.h"

#include "account/AccountPage.h"
#include "account/ChangePWDViewController.h"
#include "account/SetTableViewCell.h"
#include "app/PmColor.h"
#include "app/PmMessageView.h"
#include "wallet/PayTotalViewController.h"
#include "ui/Images.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"
#include "ui/Window.h"

namespace {
// Every cell is dequeued and made under this one identifier, so every reused cell is a
// SetTableViewCell.
const QString kCellId = QStringLiteral("ID");
}

SetViewController::SetViewController(QWidget *parent)
    : ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

void SetViewController::viewDidLoad()
{
    createNavItem();
    setTitle(QStringLiteral("设置"));
    _dataArray = { { QStringLiteral("修改密码") }, { QStringLiteral("支付密码") }, { QStringLiteral("消息设置") } };
    _picArray = { { QStringLiteral("mine_btn_ic_setfixpsw.png") }, { QStringLiteral("mine_btn_ic_setpaypsw.png") },
        { QStringLiteral("mine_btn_ic_setmsg.png") } };

    setBackgroundColor(PmColor::colorWithHexString(QStringLiteral("#EFEFF4")));
    _tableView = new TableView(TableView::Style::Grouped, this);
    _tableView->setGeometry(0, 0, Window::kWidth, Window::kHeight - 64);
    _tableView->setBackgroundColor(PmColor::colorWithHexString(QStringLiteral("#EFEFF4")));
    _tableView->setDelegate(this);
    _tableView->setDataSource(this);
}

void SetViewController::createNavItem()
{
    AccountPage::addBackButton(this);
}

int SetViewController::numberOfSections(TableView *)
{
    // Three sections of one row each match the three entries of each list.
    return 3;
}

int SetViewController::numberOfRows(TableView *, int)
{
    return 1;
}

TableViewCell *SetViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<SetTableViewCell *>(tableView->dequeueReusableCell(kCellId));
    if (!cell)
        cell = new SetTableViewCell(kCellId);
    cell->setAccessoryType(TableViewCell::Accessory::DisclosureIndicator);
    // value() yields an empty string for an index out of range, so a row with no entry gets a
    // blank title and an empty image name rather than a crash.
    cell->titleLabel->setText(_dataArray.value(indexPath.section).value(indexPath.row));
    cell->imageView()->setPixmap(
        Images::named(_picArray.value(indexPath.section).value(indexPath.row), QSize(20, 20), devicePixelRatioF()));
    return cell;
}

int SetViewController::heightForHeader(TableView *, int section)
{
    // The phone reads 0 as "the style's own height"; 0.01 comes out as no header in whole points.
    switch (section) {
    case 0:
        return TableViewDelegate::kAutomatic;
    case 1:
        return 0;
    default:
        return 5;
    }
}

void SetViewController::didSelectRow(TableView *, const IndexPath &indexPath)
{
    // nav is fetched once; without a navigation controller the two push cases do nothing and no
    // page is created.
    NavigationController *nav = navigationController();
    switch (indexPath.section) {
    case 0:
        if (nav)
            nav->pushViewController(new ChangePWDViewController, true);
        break;
    case 1:
        if (nav)
            nav->pushViewController(new PayTotalViewController, true);
        break;
    default:
        PmMessageView::sharedInstance()->showMessage(QStringLiteral("正在建设中"), true);
        break;
    }
}
