/*
 * Runs the about page: five rows whose titles and icons come from two parallel lists, in a plain
 * table without separators. Row 0 opens one of two question pages depending on num. Row 1 offers
 * the service phone, row 2 opens the share sheet with shareText, and rows 3 and 4 push the
 * feedback and correction pages. dataNumber replaces the hidden child QuestionViewController and
 * sets num. Callbacks that may outlive the page check a QPointer first.
 */
#include "account/NewConcerningViewController.h"

#include "account/AccountPage.h"
#include "account/ConcerningViewController.h"
#include "account/QuestionViewController.h"
#include "account/SuggestionViewController.h"
#include "app/KvSimpleManager.h"
#include "app/PmColor.h"
#include "app/QhAlertView.h"
#include "app/ServicePhone.h"
#include "stations/InquireCorrectionViewController.h"
#include "ui/Font.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"
#include "ui/Window.h"

#include <QLabel>

namespace {
const QString kCellId = QStringLiteral("ID");
}

NewConcerningViewController::NewConcerningViewController(QWidget *parent)
    : ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

QString NewConcerningViewController::shareText()
{
    // The promotion URL is read from the session each time the text is built.
    return QStringLiteral("Ampora随身行，爱车随心充，首次下载即送50积分哦，快来下载吧！#下载地址%1#")
        .arg(KvSimpleManager::sharedInstance()->appPopularizeUrl);
}

void NewConcerningViewController::viewDidLoad()
{
    setTitle(QStringLiteral("关于"));
    dataArray = { QStringLiteral("常见问题"), QStringLiteral("联系客服"), QStringLiteral("推荐分享"),
        QStringLiteral("反馈意见"), QStringLiteral("纠错信息") };
    picArray = { QStringLiteral("mine_bg_ic_aboutquest"), QStringLiteral("mine_bg_ic_aboutcontact"),
        QStringLiteral("mine_bg_ic_aboutshare"), QStringLiteral("mine_bg_ic_aboutfeed"), QStringLiteral("n") };
    tbView = new TableView(TableView::Style::Plain, this);
    tbView->setGeometry(0, 0, Window::kWidth, Window::kHeight);
    tbView->setSeparatorStyle(TableView::SeparatorStyle::None);
    tbView->setBackgroundColor(PmColor::colorWithHexString(QStringLiteral("#EFEFF4")));
    tbView->setDelegate(this);
    tbView->setDataSource(this);
    // With num 0, row 0 opens ConcerningViewController until dataNumber sets another value.
    num = 0;
    createLeltBar();
}

void NewConcerningViewController::createLeltBar()
{
    AccountPage::addBackButton(this);
}

int NewConcerningViewController::numberOfRows(TableView *, int)
{
    return int(dataArray.size());
}

int NewConcerningViewController::heightForRow(TableView *, const IndexPath &)
{
    return 44;
}

TableViewCell *NewConcerningViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    // Subviews are built once per new cell and found again by object name on reuse. The line at y
    // 43 is the last pixel of the 44-pixel row.
    TableViewCell *cell = tableView->dequeueReusableCell(kCellId);
    if (!cell) {
        cell = new TableViewCell(TableViewCell::Style::Default, kCellId);
        cell->setAccessoryType(TableViewCell::Accessory::DisclosureIndicator);
        cell->setBackgroundColor(Qt::white);
        auto *icon = new ImageView(cell->contentView());
        icon->setObjectName(QStringLiteral("rowIcon"));
        icon->setGeometry(15, 10, 20, 20);
        auto *label = new QLabel(cell->contentView());
        label->setObjectName(QStringLiteral("rowTitle"));
        label->setGeometry(50, 10, 200, 20);
        label->setFont(Font::system(14));
        auto *line = new View(QRect(0, 43, Window::kWidth, 1), cell);
        line->setBackgroundColor(QColor(0xDC, 0xDC, 0xDC));
    }
    // value returns an empty string past the end of the list instead of failing, so a short list
    // leaves the icon unnamed.
    cell->findChild<ImageView *>(QStringLiteral("rowIcon"))->setImageNamed(picArray.value(indexPath.row));
    cell->findChild<QLabel *>(QStringLiteral("rowTitle"))->setText(dataArray.value(indexPath.row));
    return cell;
}

void NewConcerningViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    NavigationController *nav = navigationController();
    switch (indexPath.row) {
    case 0:
        if (nav) {
            if (num == 0)
                nav->pushViewController(new ConcerningViewController, true);
            else
                nav->pushViewController(new QuestionViewController, true);
        }
        break;
    case 1: {
        // Without a number there is nothing to confirm, so call runs directly with no alert.
        if (ServicePhone::number().isEmpty()) {
            ServicePhone::call();
            break;
        }
        // If the page is destroyed before the alert is answered, the guarded pointer is null and
        // the answer is dropped.
        const QPointer<NewConcerningViewController> self(this);
        QhAlertView::showAlertTitle(QStringLiteral("提示"), QStringLiteral("是否拨打客服电话") + ServicePhone::number(),
            QStringLiteral("取消"), QStringLiteral("确定"), [self](int index) {
                if (self)
                    self->alertView(index);
            });
        break;
    }
    case 2: {
        const QPointer<NewConcerningViewController> self(this);
        ShareService::shared()->showShareActionSheet(this, ShareContent { shareText(), {}, {}, {} },
            [self](ShareService::State state, ShareService::Platform, const QString &) {
                if (self)
                    self->didFinishGetUMSocialDataInViewController(state);
            });
        break;
    }
    case 3:
        if (nav)
            nav->pushViewController(new SuggestionViewController, true);
        break;
    case 4:
        if (nav)
            nav->pushViewController(new InquireCorrectionViewController, true);
        break;
    default:
        break;
    }
    tableView->deselectRow(indexPath, true);
}

void NewConcerningViewController::alertView(int clickedButtonAtIndex)
{
    // Index 1 is the second button, "确定"; index 0, "取消", does nothing.
    if (clickedButtonAtIndex == 1)
        ServicePhone::call();
}

void NewConcerningViewController::didFinishGetUMSocialDataInViewController(ShareService::State state)
{
    // The share result is received but not used.
    Q_UNUSED(state);
}

void NewConcerningViewController::dataNumber(int number)
{
    // The previous child is deleted before a new one is made, so repeated calls keep only one; it
    // stays hidden and reports back to this page.
    delete quesVC;
    quesVC = new QuestionViewController(this);
    quesVC->hide();
    quesVC->setDelegate(this);
    num = number;
}
