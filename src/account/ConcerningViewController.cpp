/*
 * Shows a fixed list of questions as table section headers, each with its answer as the single row
 * of its section, shown only while that section is open. Open sections are kept in treeOpenArray
 * as the decimal text of their index. Tapping a header toggles its entry there and reloads the
 * table, which rebuilds headers and rows from treeResultArray. viewDidLoad also fills dataArray
 * from a backend request, separately from the table.
 */
#include "account/ConcerningViewController.h"

#include "account/AccountPage.h"
#include "app/KvRequestManager.h"
#include "app/PmColor.h"
#include "app/RegularExpression.h"
#include "foundation/Json.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/ImageView.h"
#include "ui/TableView.h"
#include "ui/Window.h"

#include <QLabel>
#include <QtMath>

namespace {
const QString kCellId = QStringLiteral("UITableViewCell");

// Builds one question in the shape the table reads: the question under "name", and its answers as
// a one-item list of maps under "country", each answer under "cityName".
QVariantMap entry(const QString &question, const QString &answer)
{
    return { { QStringLiteral("name"), question },
        { QStringLiteral("country"), QVariantList { QVariantMap { { QStringLiteral("cityName"), answer } } } } };
}
} // namespace

ConcerningViewController::ConcerningViewController(QWidget *parent)
    : ViewController(parent)
    , sectionListName(QStringLiteral("name"))
    , rowListTitle(QStringLiteral("country"))
    , rowListName(QStringLiteral("cityName"))
{
    setHidesBottomBarWhenPushed(true);
}

void ConcerningViewController::viewDidLoad()
{
    createLeltBar();
    _manager = new KvRequestManager(this);
    dataArray.clear();
    setTitle(QStringLiteral("常见问题"));
    treeResultArray = {
        entry(QStringLiteral("  1.如何在Ampora手机App开户?"),
            QStringLiteral("A:您好,使用手机号在Ampora手机APP进行注册,通过手机短信验证的方式,快速完成开户操作。"
                           "同一手机号只能注册一个平台用户。")),
        entry(QStringLiteral("  2.获取充电服务的途径有哪些?"),
            QStringLiteral(" A:您好,目前您可以通过登录Ampora服务平台网站、Ampora服务平台APP二种方式获取充电服务。")),
        entry(QStringLiteral("  3.为什么我智能电卡会被锁定，怎么解锁?"),
            QStringLiteral(" A:您好，为了避免您的损失，在您进行充电时会对您的的智能电卡卡内金额进行锁定，"
                           "防止您同时在两处交易导致扣费异常。充电完成后您需要再次刷卡解除锁定。"
                           "如果您的智能电卡已锁定，请到附近营业厅网点进行解锁。")),
    };
    // The guard keeps a single table even if viewDidLoad runs again.
    if (!treeTableView) {
        treeTableView = new TableView(TableView::Style::Plain, this);
        treeTableView->setGeometry(0, 0, Window::kWidth, Window::kHeight - 64);
        treeTableView->setDelegate(this);
        treeTableView->setDataSource(this);
        treeTableView->setSeparatorStyle(TableView::SeparatorStyle::None);
        treeTableView->setBackgroundColor(PmColor::colorWithHexString(QStringLiteral("#EFEFF4")));
        treeTableView->setSeparatorInset(QMargins());
    }
    quesModel = QuestionModel();
    // The failure callback does nothing, so a network error also leaves the page unchanged.
    _manager->downloadAnswerWithPage(
        1, 10,
        [this](const QJsonObject &reply) {
            // A refusal carries no questions; it leaves the page as it is.
            if (Json::integer(reply.value(QLatin1String("result"))) != 1)
                return;
            // Clearing first means a second reply replaces the list instead of adding to it.
            dataArray.clear();
            for (const QJsonObject &item : Json::objects(reply.value(QLatin1String("data"))))
                dataArray.append(QuestionModel(item));
            treeTableView->reloadData();
        },
        [](const QString &) {});
}

void ConcerningViewController::createLeltBar()
{
    AccountPage::addBackButton(this);
}

void ConcerningViewController::createNavItem()
{
    AccountPage::addBackButton(this);
}

bool ConcerningViewController::isOpen(int section) const
{
    // Section 2 is looked up as the string "2", the same form tapAction stores.
    return treeOpenArray.contains(QString::asprintf("%ld", long(section)));
}

QString ConcerningViewController::answerOf(int section) const
{
    // A section past the end, or one with no answers, gives an empty string through the value()
    // defaults.
    const QVariantList answers = treeResultArray.value(section).value(rowListTitle).toList();
    return answers.value(0).toMap().value(rowListName).toString();
}

int ConcerningViewController::numberOfSections(TableView *)
{
    return int(treeResultArray.size());
}

int ConcerningViewController::numberOfRows(TableView *, int section)
{
    // Each fixed entry has one answer, so an open section has one row and a closed one has none.
    return isOpen(section) ? int(treeResultArray.value(section).value(rowListTitle).toList().size()) : 0;
}

int ConcerningViewController::heightForHeader(TableView *, int)
{
    return kHeaderHeight;
}

QWidget *ConcerningViewController::viewForHeader(TableView *, int section)
{
    const int w = Window::kWidth;
    // A fresh header is built on every call, so the arrow matches the open state at the last
    // reload.
    auto *view = new View(QRect(0, 0, w, kHeaderHeight));
    auto *label = new QLabel(treeResultArray.value(section).value(sectionListName).toString(), view);
    label->setGeometry(0, 0, w, kHeaderHeight);
    label->setAutoFillBackground(true);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("QLabel{background:white;color:#3F6ACA;}"));

    auto *arrow
        = new ImageView(isOpen(section) ? QStringLiteral("UpAccessory") : QStringLiteral("DownAccessory"), view);
    arrow->setObjectName(QStringLiteral("arrow%1").arg(section));
    arrow->setGeometry(w - 30, 20, 20, 11);

    auto *line = new View(QRect(0, kHeaderHeight - 1, w, 1), view);
    line->setBackgroundColor(QColor(0xDC, 0xDC, 0xDC));

    auto *button = new Button(view);
    button->setGeometry(0, 0, 320, kHeaderHeight);
    button->setProperty("tag", section);
    // The header-high button on top of the header catches the tap; the section is captured by
    // value.
    connect(button, &Button::clicked, this, [this, section]() { tapAction(section); });
    return view;
}

void ConcerningViewController::tapAction(int tag)
{
    // Tapping twice restores the state: tapping section 0 adds "0", and tapping it again removes
    // it.
    treeOpenString = QString::asprintf("%ld", long(tag));
    if (treeOpenArray.contains(treeOpenString))
        treeOpenArray.removeAll(treeOpenString);
    else
        treeOpenArray.append(treeOpenString);
    // Reloading rebuilds the headers, which flips the arrow image along with the rows.
    treeTableView->reloadData();
}

TableViewCell *ConcerningViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    TableViewCell *cell = tableView->dequeueReusableCell(kCellId);
    if (!cell) {
        // The answer fills the row, so the default layout serves where the subtitle one would leave it one line high.
        cell = new TableViewCell(TableViewCell::Style::Default, kCellId);
        cell->contentView()->setBackgroundColor(PmColor::colorWithHexString(QStringLiteral("#EFEFF4")));
        cell->textLabel()->setFont(Font::system(13));
        cell->textLabel()->setWordWrap(true);
        cell->textLabel()->setStyleSheet(QStringLiteral("QLabel{background:transparent;}"));
        cell->detailTextLabel()->setStyleSheet(QStringLiteral("QLabel{background:transparent;}"));
    }
    // Every row of a section shows that section's first answer, whatever the row index.
    cell->textLabel()->setText(answerOf(indexPath.section));
    return cell;
}

int ConcerningViewController::heightForRow(TableView *, const IndexPath &indexPath)
{
    // The height is measured against the full window width, with a 3000-pixel cap.
    _size
        = RegularExpression::sizeWithFont(answerOf(indexPath.section), Font::system(14), QSizeF(Window::kWidth, 3000));
    // Rounded up plus 10 pixels of padding: a 37.2-pixel text gives 38 + 10 = 48.
    return qCeil(_size.height()) + 10;
}

void ConcerningViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    // Rows only deselect; selecting one does nothing else.
    tableView->deselectRow(indexPath, true);
}
