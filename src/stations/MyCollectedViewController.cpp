/*
 * Runs the favourites screen: a search bar over a plain table of CollectModel rows, filled by
 * querying the server with the current search text. Loading, delete-all and per-row swipe deletion
 * all send the query or removal request, then reload the table from m_collectArray. Each row's
 * route button carries a 5000-based tag that btnClick and actionSheet turn back into a row to open
 * a map choice sheet and keep the route's end points. Navigation objects are copied from the
 * shared TqTools instance each time the screen appears.
 */
#include "stations/MyCollectedViewController.h"

#include "app/HttpObject.h"
#include "app/KvSimpleManager.h"
#include "app/PmMessageView.h"
#include "app/TqHttpRequest.h"
#include "app/TqTools.h"
#include "foundation/Json.h"
#include "stations/CollectionIdList.h"
#include "stations/MapChoiceSheet.h"
#include "stations/MyCollectedViewCell.h"
#include "stations/ReplyResult.h"
#include "ui/AlertView.h"
#include "ui/Animations.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"
#include "ui/TextField.h"
#include "ui/Window.h"

namespace {
const QColor kBackground(0xEF, 0xEF, 0xF4);
// The tag of the delete-all alert; alertView acts only on this tag.
constexpr int kDeleteAllTag = 92;

void toast(const QString &text)
{
    PmMessageView::sharedInstance()->showMessage(text, true);
}
} // namespace

MyCollectedViewController::MyCollectedViewController(QWidget *parent)
    : ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

void MyCollectedViewController::buildLayout()
{
    const int W = Window::kWidth;
    auto *bar = new View(QRect(0, 0, W, 50), this);
    bar->setBackgroundColor(Qt::white);
    m_search = new TextField(bar);
    m_search->setObjectName(QStringLiteral("Search"));
    m_search->setGeometry(10, 8, W - 85, 34);
    m_search->setFont(Font::system(14));
    m_search->setPlaceholder(QStringLiteral("请输入充电点名称或地址"));
    m_search->setClearButtonMode(TextField::ClearButtonMode::WhileEditing);
    m_search->setStyleSheet(QStringLiteral("border: 0.5px solid #DCDCDC; border-radius: 5px; padding-left: 6px;"));
    m_clickSearch = new Button(QStringLiteral("搜索"), bar);
    m_clickSearch->setObjectName(QStringLiteral("ClickSearch"));
    m_clickSearch->setGeometry(W - 68, 8, 58, 34);
    m_clickSearch->setBackgroundColor(QColor(0x1C, 0x5D, 0x9F));
    m_clickSearch->setCornerRadius(5);
    m_clickSearch->setTitleColor(Qt::white);
    m_clickSearch->setTitleFont(Font::system(14));
    connect(m_clickSearch, &QAbstractButton::clicked, this, [this] { ClickSearchBtn(); });

    m_table = new TableView(TableView::Style::Plain, this);
    m_table->setObjectName(QStringLiteral("tabbleview"));
    m_table->setGeometry(0, 50, W, Window::kHeight - 64 - 50);
    m_table->setBackgroundColor(kBackground);
    m_table->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_table->show();
}

void MyCollectedViewController::viewDidLoad()
{
    // The list must start empty because chakanshoucang only appends.
    m_collectArray.clear();
    buildLayout();
    navigationItem()->setLeftBarButtonItem(
        BarButton::withImage(QStringLiteral("top_btn_ic_back.png"), QSize(23, 23), [this] { Collecback(); }));
    navigationItem()->setRightBarButtonItem(
        BarButton::withImage(QStringLiteral("top_btn_ic_del"), QSize(23, 23), [this] { CollecDele(); }));
    setTitle(QStringLiteral("我的收藏"));
    setBackgroundColor(kBackground);
    m_table->setDelegate(this);
    m_table->setDataSource(this);
    chakanshoucang();
    // Return on an empty field is refused (false) and searches nothing; otherwise it runs the same
    // search as the button.
    m_search->shouldReturn = [this] {
        if (m_search->text().isEmpty())
            return false;
        ClickSearchBtn();
        return true;
    };
}

void MyCollectedViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Refreshed on every appearance, so the screen holds the shared navigation objects as they are
    // now rather than as they were when it was first shown.
    TqTools *tools = TqTools::shanreQueltInstance();
    m_naviManager = tools->naviManager;
    m_naviViewController = tools->naviViewController;
    m_startNavPoint = tools->startNavPoint;
    m_endNavPoint = tools->endNavPoint;
}

void MyCollectedViewController::Collecback()
{
    if (NavigationController *nav = navigationController())
        nav->popViewController(true);
}

HttpOperation *MyCollectedViewController::queryFavourites(std::function<void(const QJsonObject &reply)> done)
{
    // The query carries the search field's text, so loading and the delete-all check both see only
    // favourites that match the current search. Network failures are dropped without a message.
    const auto params = HttpObject::queryChargeCollectionInfoWithconsNo(KvSimpleManager::sharedInstance()->consNo,
                                                                        QStringLiteral("1"), m_search->text());
    return TqHttpRequest::getURLWithParams(
        params, this, [done](HttpOperation *, const QJsonObject &reply) { done(reply); },
        [](HttpOperation *, const HttpError &) {});
}

void MyCollectedViewController::chakanshoucang()
{
    queryFavourites([this](const QJsonObject &reply) {
        const QJsonValue data = reply.value(QStringLiteral("data"));
        // Read before the result is checked, so m_collectionId follows every reply, even a refused
        // one; delete-all later sends this list.
        m_collectionId = collectionIdList(data);
        if (!resultIsTextOne(reply)) {
            toast(Json::text(reply.value(QStringLiteral("message"))));
            return;
        }
        // Appends, so the caller must clear the list first or rows would repeat.
        for (const QJsonObject &item : Json::objects(data))
            m_collectArray << CollectModel::fromDictionary(item);
        m_table->reloadData();
    });
}

void MyCollectedViewController::ClickSearchBtn()
{
    m_search->resignFirstResponder();
    m_collectArray.clear();
    // The table is reloaded empty during the 1000 ms animation, and the new query goes out only in
    // the completion callback, so old rows vanish before fresh ones arrive.
    Animations::animate(
        this, 1000, [this](qreal) { m_table->reloadData(); }, [this] { chakanshoucang(); });
}

void MyCollectedViewController::cancel(const QString &idList, std::function<void(const QJsonObject &reply)> done,
                                       std::function<void()> failed)
{
    // One removal at a time, a swiped row's or all of them: a second one while the first is out would answer over
    // it ("删除失败" over "删除收藏成功") for a favourite already gone.
    m_removal.send([&] {
        const auto params = HttpObject::cancleCollectionInfoWithstationCollectionId(
            idList, KvSimpleManager::sharedInstance()->consNo);
        return TqHttpRequest::getURLWithParams(
            params, this, [done](HttpOperation *, const QJsonObject &reply) { done(reply); },
            [failed](HttpOperation *, const HttpError &) {
                if (failed)
                    failed();
            });
    });
}

void MyCollectedViewController::CollecDele()
{
    // Asks the server again before offering delete-all, so the alert appears only while the
    // current search still finds favourites. The ids removed are those kept by the last
    // chakanshoucang, not the ones in this reply.
    queryFavourites([this](const QJsonObject &reply) {
        if (!resultIsTextOne(reply)) {
            toast(QStringLiteral("未找到您的收藏记录"));
            return;
        }
        auto *alert = new AlertView(QStringLiteral("提示"), QStringLiteral("确定要删除全部收藏"), QStringLiteral("取消"),
                                    {QStringLiteral("全部删除")});
        alert->setProperty("tag", kDeleteAllTag);
        // The alert's tag property is not read back; the handler passes kDeleteAllTag itself.
        connect(alert, &ButtonOverlay::clicked, this, [this](int index) { alertView(kDeleteAllTag, index); });
        alert->show();
        m_table->reloadData();
    });
}

void MyCollectedViewController::alertView(int tag, int buttonIndex)
{
    // Only the second button, "全部删除", of the delete-all alert removes anything; any other button
    // or tag returns.
    if (tag != kDeleteAllTag || buttonIndex != 1)
        return;
    cancel(m_collectionId, [this](const QJsonObject &reply) {
        if (!resultIsTextOne(reply)) {
            toast(QStringLiteral("未找到您的收藏记录"));
            return;
        }
        // The local list is emptied only after the server accepts, so a refused removal leaves the
        // rows in place.
        m_collectArray.clear();
        m_table->reloadData();
    });
}

void MyCollectedViewController::starButtonClicked()
{
    Scheduler *scheduler = Scheduler::instance();
    // Debounces clicks. Each click within 200 ms of the last cancels the pending call, so a burst
    // of taps runs CollecDele once, 200 ms after the final tap.
    if (m_starPending)
        scheduler->cancel(m_starPending);
    m_starPending = scheduler->after(200, this, [this] {
        // Reset before the call, so a later click does not try to cancel a timer that has already
        // fired.
        m_starPending = 0;
        CollecDele();
    });
}

int MyCollectedViewController::numberOfRows(TableView *, int)
{
    return int(m_collectArray.size());
}

int MyCollectedViewController::heightForRow(TableView *, const IndexPath &)
{
    return 166;
}

int MyCollectedViewController::heightForHeader(TableView *, int)
{
    return 5;
}

int MyCollectedViewController::heightForFooter(TableView *, int)
{
    return 5;
}

QWidget *MyCollectedViewController::viewForHeader(TableView *, int)
{
    auto *header = new View;
    header->setBackgroundColor(kBackground);
    return header;
}

TableViewCell *MyCollectedViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    const QString identifier = QStringLiteral("MyCollectedViewCell");
    auto *cell = static_cast<MyCollectedViewCell *>(tableView->dequeueReusableCell(identifier));
    if (!cell) {
        cell = new MyCollectedViewCell(identifier);
        // Connected once per new cell, and the tag is read at click time. A reused cell therefore
        // reports the row it shows now, not the row it was built for.
        connect(cell->xianlu, &QAbstractButton::clicked, this,
                [this, cell] { btnClick(cell->xianlu->property("tag").toInt()); });
    }
    // value() gives an empty CollectModel for a row outside the list instead of failing.
    cell->setModel(m_collectArray.value(indexPath.row));
    // Row 3 gets tag 5003, and btnClick subtracts 5000 to get back index 3.
    cell->xianlu->setProperty("tag", 5000 + indexPath.row);
    return cell;
}

bool MyCollectedViewController::canEditRow(TableView *, const IndexPath &)
{
    return true;
}

void MyCollectedViewController::commitDelete(TableView *tableView, const IndexPath &indexPath)
{
    // Ignores a swipe on a row the list no longer has.
    if (indexPath.row < 0 || indexPath.row >= m_collectArray.size())
        return;
    const qint32 id = m_collectArray.at(indexPath.row).stationCollectionId;
    cancel(
        QString::number(id) + QLatin1Char(','),
        [this, id](const QJsonObject &reply) {
            // On refusal, the list is left as it is and the table is redrawn from it.
            if (!resultIsTextOne(reply)) {
                m_table->reloadData();
                toast(QStringLiteral("删除失败"));
                return;
            }
            // The swiped favourite, wherever it stands now.
            for (int i = 0; i < m_collectArray.size(); ++i) {
                if (m_collectArray.at(i).stationCollectionId == id) {
                    m_collectArray.removeAt(i);
                    break;
                }
            }
            m_table->reloadData();
            toast(QStringLiteral("删除收藏成功"));
        },
        [] { toast(QStringLiteral("未找到您的收藏信息")); });
    // Redraws at once from the unchanged list; the row leaves only when the reply handler removes
    // it.
    tableView->reloadData();
}

void MyCollectedViewController::btnClick(int tag)
{
    // Kept so that actionSheet, called later from the sheet, reads the same record.
    m_count = tag;
    const CollectModel record = m_collectArray.value(tag - 5000);
    MapChoiceSheet::show(this, Coordinate{record.latitude.toDouble(), record.longitude.toDouble()}, record.stakeAddr,
                         [this](int index) { actionSheet(index); });
}

void MyCollectedViewController::actionSheet(int buttonIndex)
{
    const CollectModel record = m_collectArray.value(m_count - 5000);
    m_latitude = record.latitude;
    m_longitude = record.longitude;
    m_stakeAddr = record.stakeAddr;
    // Only button 1 sets the route end points, from the user's position in TqTools to the
    // favourite. Other buttons just keep the record's position and address.
    if (buttonIndex == 1) {
        TqTools *tools = TqTools::shanreQueltInstance();
        m_startNavPoint = Coordinate{tools->user_lat.toDouble(), tools->user_lon.toDouble()};
        m_endNavPoint = Coordinate{m_latitude.toDouble(), m_longitude.toDouble()};
    }
}
