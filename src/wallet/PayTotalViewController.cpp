/*
 * Shows the pay-password settings as a grouped table of two sections with one row each, reset
 * first and set second; each row takes its icon and title from m_images and m_titles by section. A
 * tap deselects the row and runs PayPasswordGate::check with that section's form. It pushes the
 * reset page or a new setup page only when the check passes and a navigation controller exists.
 */
#include "wallet/PayTotalViewController.h"
#include "wallet/BackBarButton.h"

#include "ui/Images.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"
#include "wallet/PayPWDViewController.h"
#include "wallet/PayPasswordGate.h"
#include "wallet/PayTotalTableViewCell.h"
#include "wallet/ResettingViewController.h"

#include <QLabel>

PayTotalViewController::PayTotalViewController(QWidget *parent)
    : ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

void PayTotalViewController::viewDidLoad()
{
    setBackgroundColor(QColor(0xEF, 0xEF, 0xF4));
    setTitle(QStringLiteral("支付密码设置"));
    BackBarButton::install(this);
    tableView = new TableView(TableView::Style::Grouped, this);
    tableView->setGeometry(rect());
    tableView->setRowHeight(44);
    tableView->setDataSource(this);
    tableView->setDelegate(this);
}

void PayTotalViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    if (tableView)
        tableView->setGeometry(rect());
}

int PayTotalViewController::numberOfSections(TableView *)
{
    return 2;
}

int PayTotalViewController::numberOfRows(TableView *, int)
{
    return 1;
}

int PayTotalViewController::heightForHeader(TableView *, int section)
{
    // No header above the first section, a 1-high one above the second.
    return section == 0 ? 0 : 1;
}

TableViewCell *PayTotalViewController::cellForRow(TableView *table, const IndexPath &indexPath)
{
    // A fresh cell is made only when no cell with the "ID" identifier is waiting; either way its
    // icon and text are set again.
    TableViewCell *cell = table->dequeueReusableCell(QStringLiteral("ID"));
    if (!cell)
        cell = new PayTotalTableViewCell;
    cell->imageView()->setPixmap(Images::named(m_images[indexPath.section], QSize(20, 20)));
    cell->textLabel()->setText(m_titles[indexPath.section]);
    return cell;
}

void PayTotalViewController::didSelectRow(TableView *table, const IndexPath &indexPath)
{
    table->deselectRow(indexPath, true);
    NavigationController *nav = navigationController();
    if (indexPath.section == 0) {
        if (PayPasswordGate::check(this, PayPasswordGate::Form::SettingsReset) && nav)
            nav->pushViewController(new ResettingViewController, true);
    } else if (PayPasswordGate::check(this, PayPasswordGate::Form::SettingsSet) && nav) {
        nav->pushViewController(new PayPWDViewController, true);
    }
}
