/*
 * Builds the real-name menu as a grouped table of two one-row sections, with titles and icon names
 * taken from two lists that have the same shape. Choosing a row pushes the set page or the reset
 * page.
 */
#include "account/RealNameViewController.h"

#include "account/RealNameTableViewCell.h"
#include "account/ResetRealNameViewController.h"
#include "account/SetRealNameViewController.h"
#include "ui/Images.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"
#include "ui/Window.h"

namespace {
const QString kCellId = QStringLiteral("cellIdentifier");
}

RealNameViewController::RealNameViewController(QWidget *parent)
    : ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

void RealNameViewController::viewDidLoad()
{
    setTitle(QStringLiteral("实名制认证"));
    setBackgroundColor(QColor(0xEF, 0xEF, 0xF4));
    navigationItem()->setLeftBarButtonItem(
        BarButton::withImage(QStringLiteral("top_btn_ic_back.png"), QSize(23, 23), [this] {
            if (NavigationController *nav = navigationController())
                nav->popViewController(true);
        }));
    // Each inner list holds one section's rows. cellForRow indexes both lists by section and then
    // row, so the title list and the icon list must keep the same shape.
    _dataArray = { { QStringLiteral("设置实名制认证") }, { QStringLiteral("重置实名制认证") } };
    _picArray = { { QStringLiteral("set") }, { QStringLiteral("reset") } };
    _tableView = new TableView(TableView::Style::Grouped, this);
    _tableView->setGeometry(0, 0, Window::kWidth, Window::kHeight - 64);
    _tableView->setDataSource(this);
    _tableView->setDelegate(this);
    _tableView->reloadData();
}

int RealNameViewController::numberOfSections(TableView *)
{
    // The section count follows the title list, which is 2 here.
    return int(_dataArray.size());
}

int RealNameViewController::numberOfRows(TableView *, int)
{
    // Every section has one row, matching the one-item inner lists.
    return 1;
}

int RealNameViewController::heightForRow(TableView *, const IndexPath &)
{
    return 44;
}

TableViewCell *RealNameViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    // Both rows share one reuse identifier. Icon and title are set only when a new cell is made.
    TableViewCell *cell = tableView->dequeueReusableCell(kCellId);
    if (!cell) {
        cell = new RealNameTableViewCell(TableViewCell::Style::Default, kCellId);
        cell->imageView()->setPixmap(Images::named(_picArray.at(indexPath.section).at(indexPath.row), QSize(20, 20)));
        cell->textLabel()->setText(_dataArray.at(indexPath.section).at(indexPath.row));
    }
    return cell;
}

void RealNameViewController::didSelectRow(TableView *, const IndexPath &indexPath)
{
    // Without a navigation controller the selection does nothing.
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    // Section 0 opens the set page and section 1 the reset page. Any other section is ignored.
    if (indexPath.section == 0)
        nav->pushViewController(new SetRealNameViewController, true);
    else if (indexPath.section == 1)
        nav->pushViewController(new ResetRealNameViewController, true);
}
