/*
 * Lists placeholder messages in a grouped table, one per section with a single row. The right bar
 * button toggles a pair of bottom buttons: delete-all asks for confirmation and then empties the
 * list, and cancel hides the pair. Swipe delete removes one message, and back reports the
 * remaining count to the delegate before popping.
 */
#include "account/InformationViewController.h"

#include "account/AccountPage.h"
#include "account/InformationTableViewCell.h"
#include "account/UserCenterViewController.h"
#include "app/PmColor.h"
#include "app/QhAlertView.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/Images.h"
#include "ui/TableView.h"
#include "ui/Window.h"

namespace {
const QString kCellId = QStringLiteral("cell");
const QString kDeleteImage = QStringLiteral("top_btn_ic_del");
} // namespace

InformationViewController::InformationViewController(QWidget *parent)
    : ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

void InformationViewController::setDelegate(UserCenterViewController *delegate)
{
    // buttonClick skips the report while this is null.
    _delegate = delegate;
}

void InformationViewController::viewDidLoad()
{
    setTitle(QStringLiteral("我的消息"));
    setBackgroundColor(PmColor::colorWithHexString(QStringLiteral("#EFEFF4")));
    // Ten placeholder rows, 第0行 to 第9行.
    for (int i = 0; i < 10; ++i)
        dataSource << QString::asprintf("第%d行", i);

    _tableView = new TableView(TableView::Style::Grouped, this);
    _tableView->setGeometry(0, 0, Window::kWidth, Window::kHeight);
    _tableView->setBackgroundColor(PmColor::colorWithHexString(QStringLiteral("#EFEFF4")));
    _tableView->setDelegate(this);
    _tableView->setDataSource(this);

    navigationItem()->setLeftBarButtonItem(
        BarButton::withImage(QStringLiteral("top_btn_ic_back.png"), QSize(23, 23), [this]() { buttonClick(); }));
    lightBarBtn = new Button;
    lightBarBtn->setObjectName(QStringLiteral("lightBarBtn"));
    lightBarBtn->setFixedSize(23, 23);
    lightBarBtn->setImage(kDeleteImage);
    connect(lightBarBtn, &Button::clicked, this, &InformationViewController::deleteMode);
    navigationItem()->setRightBarButtonItem(lightBarBtn);

    const int buttonWidth = Window::kWidth / 2;
    // The 44-pixel buttons end 64 pixels above the window's bottom edge.
    const int y = Window::kHeight - 64 - 44;
    allSelectBtn = new Button(QStringLiteral("全部删除"), this);
    allSelectBtn->setGeometry(0, y, buttonWidth, 44);
    singleBtn = new Button(QStringLiteral("取消"), this);
    singleBtn->setGeometry(buttonWidth, y, Window::kWidth - buttonWidth, 44);
    // Both start hidden; showModeButtons reveals them and raises them over the table.
    for (Button *b : { allSelectBtn.data(), singleBtn.data() }) {
        b->setBackgroundColor(QColor(0x64, 0xBC, 0x42, 178));
        b->setTitleColor(Qt::white);
        b->setTitleFont(Font::system(16));
        b->hide();
    }
    connect(allSelectBtn, &Button::clicked, this, &InformationViewController::allClick);
    connect(singleBtn, &Button::clicked, this, &InformationViewController::singleClick);
}

void InformationViewController::buttonClick()
{
    if (_delegate)
        _delegate->cellCount(long(dataSource.size()));
    AccountPage::pop(this);
}

void InformationViewController::showModeButtons(bool shown)
{
    allSelectBtn->setVisible(shown);
    singleBtn->setVisible(shown);
    // Raising keeps them above the table, which was added first and covers the whole window.
    if (shown) {
        allSelectBtn->raise();
        singleBtn->raise();
    }
}

void InformationViewController::deleteMode()
{
    // _mark is read before it flips: true shows the buttons with the woman@2x image, false hides
    // them with the delete image, so taps alternate.
    lightBarBtn->setImage(_mark ? QStringLiteral("woman@2x") : kDeleteImage);
    showModeButtons(_mark);
    _mark = !_mark;
}

void InformationViewController::singleClick()
{
    // Only hides the buttons; _mark and the bar image stay, so the next bar tap acts on the old
    // state.
    showModeButtons(false);
}

void InformationViewController::allClick()
{
    // The guarded pointer stops the answer from touching a page that was destroyed while the alert
    // was up.
    const QPointer<InformationViewController> self(this);
    QhAlertView::showAlertTitle(QStringLiteral("提示"), QStringLiteral("是否要全部删除"), QStringLiteral("取消"),
        QStringLiteral("确定"), [self](int index) {
            // Only answer 1 clears the list; any other answer leaves it.
            if (!self || index != 1)
                return;
            self->dataSource.clear();
            // Separators are turned off along with the emptied list.
            self->_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
            self->_tableView->reloadData();
            self->showModeButtons(false);
        });
}

int InformationViewController::numberOfSections(TableView *)
{
    // Each message is its own section, so the grouped style spaces them apart; rows read their
    // text by section.
    return int(dataSource.size());
}

int InformationViewController::numberOfRows(TableView *, int)
{
    return 1;
}

TableViewCell *InformationViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    // The cast holds because cells under this id are made only here, as InformationTableViewCell.
    auto *cell = static_cast<InformationTableViewCell *>(tableView->dequeueReusableCell(kCellId));
    if (!cell)
        cell = new InformationTableViewCell(kCellId);
    cell->imageView()->setPixmap(Images::named(QStringLiteral("mine_bg_ic_msg")));
    cell->textLabel()->setText(dataSource.value(indexPath.section));
    return cell;
}

bool InformationViewController::canEditRow(TableView *, const IndexPath &)
{
    return true;
}

QString InformationViewController::titleForDeleteConfirmation(TableView *, const IndexPath &)
{
    return QStringLiteral("删除");
}

void InformationViewController::commitDelete(TableView *tableView, const IndexPath &indexPath)
{
    // An out-of-range section is ignored, but the table still reloads.
    if (indexPath.section >= 0 && indexPath.section < dataSource.size())
        dataSource.removeAt(indexPath.section);
    tableView->reloadData();
}

int InformationViewController::heightForRow(TableView *, const IndexPath &)
{
    return 100;
}

int InformationViewController::heightForHeader(TableView *, int)
{
    return 50;
}
