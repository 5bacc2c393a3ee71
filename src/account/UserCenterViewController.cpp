/*
 * Runs the "我的" tab's root page: a 200-point header with a head-image button and a name label sits
 * above a grouped table of three sections. Titles and icon names come from two parallel lists read
 * at [section][row]; a tap passes the login gate and then pushes the page makeRowPage picks. The
 * header follows the session: the silent re-login fills it on success, and every viewWillAppear
 * shows the logged-in or logged-out form.
 */
#include "account/UserCenterViewController.h"

#include "account/LoginGate.h"
#include "account/MyCarViewController.h"
#include "account/NewConcerningViewController.h"
#include "account/PersonalCenterViewController.h"
#include "account/SetRealNameViewController.h"
#include "account/SetViewController.h"
#include "app/KvRequestManager.h"
#include "app/KvSimpleManager.h"
#include "app/LoginCredentials.h"
#include "charging/AppointmentViewController.h"
#include "foundation/Documents.h"
#include "foundation/Json.h"
#include "foundation/UserDefaults.h"
#include "stations/MyCollectedViewController.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/ImageLoader.h"
#include "ui/ImageView.h"
#include "ui/Images.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/Window.h"
#include "wallet/MoneyDetailViewController.h"
#include "wallet/MyCardViewController.h"
#include "wallet/UserPurseViewController.h"

#include <QLabel>
#include <QUrl>

namespace {
const QString kCellId = QStringLiteral("cellID");
// Image name used both as the placeholder while the head image loads and as the logged-out head.
const QString kHeadPlaceholder = QStringLiteral("头像100");
const QString kLoggedOutName = QStringLiteral("登录/注册");

} // namespace

UserCenterViewController::UserCenterViewController(QWidget *parent)
    : ViewController(parent)
    , _manager(new KvRequestManager(this))
{
    loadViewIfNeeded();
}

void UserCenterViewController::viewDidLoad()
{
    createUI();
    // Two, three and three rows make the eight rows; the icon list must match this shape, since
    // cellForRow reads both lists with at().
    _dataArray = {
        { QStringLiteral("我的钱包"), QStringLiteral("我的账单") },
        { QStringLiteral("我的充电卡"), QStringLiteral("我的收藏"), QStringLiteral("我的汽车") },
        { QStringLiteral("实名制认证"), QStringLiteral("设置"), QStringLiteral("关于") },
    };
    _picArray = {
        { QStringLiteral("mine_btn_ic_account.png"), QStringLiteral("mine_btn_ic_bill.png") },
        { QStringLiteral("mine_btn_ic_chargecard.png"), QStringLiteral("mine_btn_ic_collect.png"),
            QStringLiteral("mine_btn_ic_car") },
        { QStringLiteral("实名制认证"), QStringLiteral("mine_btn_ic_set.png"),
            QStringLiteral("mine_btn_ic_about.png") },
    };
    // The table was built in createUI before the lists were filled, so it has to load again to see
    // them.
    _tableView->reloadData();
    // A radius of 36 on the 75-point button rounds the head image to nearly a circle.
    _button->setCornerRadius(36);
    _headImage->setCornerRadius(36);
    requestData();
    KvSimpleManager *session = KvSimpleManager::sharedInstance();
    _nameLabel->setText(session->isLogin ? session->consName : kLoggedOutName);
    // The message button and count label are built hidden and parented to this page.
    createRightBar();
}

void UserCenterViewController::appointmentClick()
{
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new AppointmentViewController, true);
}

void UserCenterViewController::createRightBar()
{
    messageButton = new Button(this);
    messageButton->setFixedSize(23, 23);
    messageButton->setImage(QStringLiteral("mine_btn_ic_message.png"));
    messageButton->hide();
    countLabel = new QLabel(messageButton);
    countLabel->setGeometry(12, -6, 20, 20);
    countLabel->setAlignment(Qt::AlignCenter);
    countLabel->hide();
}

// Does nothing once countLabel is gone; the count is written in decimal.
void UserCenterViewController::cellCount(long count)
{
    if (countLabel)
        countLabel->setText(QString::asprintf("%ld", count));
}

// Path of headImage.png under the documents folder; nothing in this page reads or writes it.
QString UserCenterViewController::getheadPath()
{
    return Documents::filePath(QStringLiteral("headImage.png"));
}

void UserCenterViewController::createUI()
{
    const int w = Window::kWidth;
    const int h = Window::kHeight;

    _tableView = new TableView(TableView::Style::Grouped, this);
    _tableView->setGeometry(0, kHeaderHeight, w, h - 269);
    _tableView->setBackgroundColor(QColor(0xF2, 0xF3, 0xF4));
    _tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _tableView->setDelegate(this);
    _tableView->setDataSource(this);

    // The header is made after the table and raised so it stays on top of it.
    auto *header = new View(QRect(0, 0, w, kHeaderHeight), this);
    auto *background = new ImageView(QStringLiteral("mine_login_bg.png"), header);
    background->setGeometry(0, 0, w, kHeaderHeight);
    background->setUserInteractionEnabled(true);

    _button = new Button(background);
    _button->setObjectName(QStringLiteral("headImageButton"));
    // (w - 75) / 2 centres the 75-point button; the 160-point name label below is centred the same
    // way at y 111.
    _button->setGeometry((w - 75) / 2, 31, 75, 75);
    _button->setBackgroundImage(QStringLiteral("头像100.png"));
    connect(_button, &Button::clicked, this, &UserCenterViewController::loginClick);
    // The loaded head image sits over the button and lets the tap through to it.
    _headImage = new ImageView(_button);
    _headImage->setGeometry(_button->rect());
    _headImage->setContentMode(ImageView::ContentMode::ScaleAspectFill);
    _headImage->setAttribute(Qt::WA_TransparentForMouseEvents);

    _nameLabel = new QLabel(background);
    _nameLabel->setObjectName(QStringLiteral("nameLabel"));
    _nameLabel->setGeometry((w - 160) / 2, 111, 160, 23);
    _nameLabel->setFont(Font::system(14));
    _nameLabel->setAlignment(Qt::AlignCenter);
    // White background and blue text at alpha 0.6.
    _nameLabel->setStyleSheet(QStringLiteral("QLabel{background:rgba(255,255,255,153);color:rgba(0,0,255,153);}"));
    header->raise();
}

void UserCenterViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // The tapped row stays selected while its page is shown and lets go when the tab comes back, as a
    // table page does on the phone.
    if (const auto selected = _tableView->indexPathForSelectedRow())
        _tableView->deselectRow(*selected, animated);
    // The session may log in or out while other pages are shown, so the header is redrawn each
    // time the page appears.
    if (KvSimpleManager::sharedInstance()->isLogin)
        showLoggedInHeader();
    else
        showLoggedOutHeader();
}

void UserCenterViewController::showLoggedInHeader()
{
    KvSimpleManager *session = KvSimpleManager::sharedInstance();
    _nameLabel->setText(session->consName);
    ImageLoader::shared()->load(QUrl(session->userImageUrl), _headImage, kHeadPlaceholder);
}

void UserCenterViewController::showLoggedOutHeader()
{
    _nameLabel->setText(kLoggedOutName);
    // Cancelling first keeps a load still in flight for this view from landing over the
    // placeholder.
    ImageLoader::shared()->cancel(_headImage);
    _headImage->setImageNamed(kHeadPlaceholder);
}

void UserCenterViewController::loginClick()
{
    if (!LoginGate::check(this, false))
        return;
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new PersonalCenterViewController, true);
}

void UserCenterViewController::requestData()
{
    // A refused or failed re-login shows nothing: the user stays logged out.
    LoginCredentials::silentLogin(_manager, [this]() { showLoggedInHeader(); });
}

int UserCenterViewController::numberOfSections(TableView *)
{
    return 3;
}

int UserCenterViewController::numberOfRows(TableView *, int section)
{
    // A section outside the title list has no rows rather than an out-of-range read.
    return section >= 0 && section < _dataArray.size() ? int(_dataArray.at(section).size()) : 0;
}

TableViewCell *UserCenterViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    // New cells get their icon and label once, named rowIcon and rowTitle; reused cells are found
    // by those names, which must match the ones set below.
    TableViewCell *cell = tableView->dequeueReusableCell(kCellId);
    if (!cell) {
        cell = new TableViewCell(TableViewCell::Style::Default, kCellId);
        cell->setAccessoryType(TableViewCell::Accessory::DisclosureIndicator);
        auto *icon = new ImageView(cell->contentView());
        icon->setObjectName(QStringLiteral("rowIcon"));
        icon->setGeometry(15, 10, 20, 20);
        icon->setContentMode(ImageView::ContentMode::ScaleAspectFit);
        auto *label = new QLabel(cell->contentView());
        label->setObjectName(QStringLiteral("rowTitle"));
        label->setGeometry(50, 10, 200, 20);
        label->setFont(Font::system(14));
    }
    // at() needs the index in range, which numberOfRows guarantees for the rows the table asks
    // for.
    cell->findChild<QLabel *>(QStringLiteral("rowTitle"))->setText(_dataArray.at(indexPath.section).at(indexPath.row));
    cell->findChild<ImageView *>(QStringLiteral("rowIcon"))
        ->setImageNamed(_picArray.at(indexPath.section).at(indexPath.row));
    return cell;
}

int UserCenterViewController::heightForRow(TableView *, const IndexPath &)
{
    return kRowHeight;
}

int UserCenterViewController::heightForHeader(TableView *, int)
{
    // No header above any section, and a 5-point footer below each.
    return 0;
}

int UserCenterViewController::heightForFooter(TableView *, int)
{
    return 5;
}

ViewController *UserCenterViewController::makeRowPage(const IndexPath &indexPath) const
{
    // Section times ten plus row gives one key per row; for example, section 1 row 2 gives 12, the
    // car page. This works while no section has ten rows, and any other key yields no page.
    switch (indexPath.section * 10 + indexPath.row) {
    case 0:
        return new UserPurseViewController;
    case 1:
        return new MoneyDetailViewController;
    case 10:
        return new MyCardViewController;
    case 11:
        return new MyCollectedViewController;
    case 12:
        return new MyCarViewController;
    case 20:
        return new SetRealNameViewController;
    case 21:
        return new SetViewController;
    case 22:
        return new NewConcerningViewController;
    default:
        return nullptr;
    }
}

void UserCenterViewController::didSelectRow(TableView *, const IndexPath &indexPath)
{
    if (!LoginGate::check(this))
        return;
    NavigationController *nav = navigationController();
    // Without a navigation controller no page is made, so nothing is left unowned; the gate is
    // checked before this.
    if (ViewController *page = nav ? makeRowPage(indexPath) : nullptr)
        nav->pushViewController(page, true);
}
