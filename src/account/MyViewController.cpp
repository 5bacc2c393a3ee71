/*
 * Builds a grouped table page that serves its own table. viewDidLoad sets seven row titles and
 * forces creation of the lazily built table. Each row shows its title and an icon named from its
 * position. The header holds a round head button, a login/register label and a strip of three
 * fixed figures. Selecting a row only deselects it, and the head button's handler is empty.
 */
#include "account/MyViewController.h"

#include "app/MyViewTableViewCell.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/ImageView.h"
#include "ui/TableView.h"
#include "ui/Window.h"

#include <QLabel>

namespace {
const QString kCellId = QStringLiteral("Cell");
}

MyViewController::MyViewController(QWidget *parent)
    : ViewController(parent)
{
}

void MyViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    _dataArray = { QStringLiteral("个人信息"), QStringLiteral("我的消息"), QStringLiteral("充电卡申请"),
        QStringLiteral("我的业务"), QStringLiteral("网上挂失/解挂"), QStringLiteral("设置"),
        QStringLiteral("退出登录") };
    mainTableView()->show();
}

// Created on the first call and sized to the page at that moment; later calls return the same
// table.
TableView *MyViewController::mainTableView()
{
    if (!_mainTableView) {
        _mainTableView = new TableView(TableView::Style::Grouped, this);
        _mainTableView->setGeometry(0, 0, width(), height());
        _mainTableView->setDelegate(this);
        _mainTableView->setDataSource(this);
        _mainTableView->setSeparatorInset(QMargins());
        _mainTableView->setTableFooterView(new QWidget);
    }
    return _mainTableView;
}

// Returns the same count for any section passed in.
int MyViewController::numberOfRows(TableView *, int)
{
    return int(_dataArray.size());
}

int MyViewController::heightForRow(TableView *, const IndexPath &)
{
    return 40;
}

int MyViewController::heightForHeader(TableView *, int)
{
    return kHeaderHeight;
}

QWidget *MyViewController::viewForHeader(TableView *, int)
{
    const int w = Window::kWidth;
    // A new header is built on every call; nothing here keeps or reuses it.
    auto *header = new View(QRect(0, 0, w, kHeaderHeight));
    header->setBackgroundColor(Qt::white);

    auto *head = new Button(header);
    head->setObjectName(QStringLiteral("headImage"));
    // With w 375, x is (375 - 90) / 2 = 142. Radius 45 is half of 90, which makes the button
    // round.
    head->setGeometry((w - 90) / 2, 27, 90, 90);
    head->setBackgroundImage(QStringLiteral("头像100.png"));
    head->setCornerRadius(45);
    head->setBorder(3, Qt::white);
    connect(head, &Button::clicked, this, &MyViewController::loginClick);

    auto *name = new QLabel(QStringLiteral("登录/注册"), header);
    name->setGeometry(0, 125, w, 20);
    name->setAlignment(Qt::AlignCenter);
    name->setFont(Font::system(14));

    auto *strip = new View(QRect(0, 155, w, 45), header);
    strip->setBackgroundColor(QColor(0xF2, 0xF3, 0xF4));
    // The figures are fixed strings, not read from any account data.
    const QStringList figures = { QStringLiteral("余额: %1元").arg(QStringLiteral("999.00")),
        QStringLiteral("冲电卡: %1").arg(QStringLiteral("3")), QStringLiteral("预约: %1").arg(QStringLiteral("10")) };
    for (int i = 0; i < figures.size(); ++i) {
        auto *figure = new QLabel(figures.at(i), strip);
        // With w 375, the labels start at x 0, 125 and 250, each 125 wide.
        figure->setGeometry(i * w / 3, 0, w / 3, 45);
        figure->setAlignment(Qt::AlignCenter);
        figure->setFont(Font::system(13));
    }
    return header;
}

TableViewCell *MyViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    // The cast relies on cells queued under kCellId being MyViewTableViewCell, which is the only
    // type this method creates.
    auto *cell = static_cast<MyViewTableViewCell *>(tableView->dequeueReusableCell(kCellId));
    if (!cell)
        cell = new MyViewTableViewCell(TableViewCell::Style::Default, kCellId);
    cell->setAccessoryType(TableViewCell::Accessory::DisclosureIndicator);
    cell->setSeparatorInset(QMargins());
    cell->textLabel()->setText(_dataArray.value(indexPath.row));
    // Icon names are 1-based: row 0 gives "My_1" and row 6 gives "My_7".
    cell->setImageNamed(QString::asprintf("My_%ld", long(indexPath.row + 1)));
    return cell;
}

void MyViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
}

void MyViewController::loginClick()
{
}
