/*
 * Builds the station header from a MapDataModel and drives the favourite star against the backend.
 * The constructor first measures the address height h, so every row below the address moves down
 * by it, then lays out labels and buttons and asks for the star's state.
 * stationDetailsTitleWithKilometes fills the texts afterwards. Star requests are built by
 * collectAddress or escapedAddress and go through send, which keeps only one out at a time. An add
 * the backend refuses turns into a removal, by this session's id when isshoucang is set and by the
 * ids from the state query otherwise.
 */
#include "stations/StationDetailsTitleView.h"

#include "app/AppConfig.h"
#include "app/KSingleLineView.h"
#include "app/KvSimpleManager.h"
#include "app/PmMessageView.h"
#include "app/TqTools.h"
#include "foundation/Json.h"
#include "net/HttpClient.h"
#include "stations/CollectionIdList.h"
#include "stations/ReplyResult.h"
#include "stations/StationDetailsTitleViewDelegate.h"
#include "stations/StationLabels.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/MarqueeLabel.h"
#include "ui/Window.h"

#include <QJsonArray>
#include <QLabel>
#include <QUrl>

namespace {
// The empty star's image; kStarred is the filled one, shown while the station counts as favoured.
const QString kStar = QStringLiteral("collect");
const QString kStarred = QStringLiteral("shoucang.png");

void toast(const QString &text)
{
    PmMessageView::sharedInstance()->showMessage(text, true);
}

// Failure handler shared by the add and the removal; the state query passes none, so its failures
// stay silent.
void timedOut()
{
    toast(QStringLiteral("服务器连接超时!"));
}

// The route and error-report buttons share this look, a 13-point blue title beside an image; the
// caller places and connects each one.
Button *textButton(QWidget *parent, const QRect &frame, const QString &title, const QString &image)
{
    auto *b = new Button(parent);
    b->setGeometry(frame);
    b->setTitle(title);
    b->setImage(image);
    b->setTitleFont(Font::system(13));
    b->setTitleColor(StationLabels::blue());
    return b;
}
} // namespace

StationDetailsTitleView::StationDetailsTitleView(const QRect &frame, const MapDataModel &model, QWidget *parent)
    : View(frame, parent)
    , modelData(model)
{
    // W is the header's own width and S the window's, and the route button is placed from S. h is
    // the address block's height and shifts every row below the address. With h = 20 the hairline
    // is at y 127, both buttons at 132 and the blue band spans 167 to 197, inside the h + 182 the
    // page gives the header.
    const int W = frame.width(), S = Window::kWidth;
    const int h = int(TqTools::shanreQueltInstance()->TheAdaptive(QStringLiteral("地址: ") + model.stakeAddr, 14, W));
    setBackgroundColor(Qt::white);
    auto *container = new View(QRect(0, 0, W, frame.height()), this);
    container->setBackgroundColor(Qt::white);

    // A half-point hairline in the system's light grey (white 2/3).
    auto *line = new KSingleLineView(QRect(0, h + 107, W, 1), container);
    line->setLineColor(QColor(0xAA, 0xAA, 0xAA));

    // The star sits at the top right; a press runs stationcollect, which adds the favourite or,
    // when the add is refused, removes it.
    collectButton = new Button(container);
    collectButton->setObjectName(QStringLiteral("collectStar"));
    collectButton->setGeometry(W - 60, 30, 50, 30);
    collectButton->setImage(kStar);
    collectButton->setTitleFont(Font::system(13));
    collectButton->setTitleColor(StationLabels::blue());
    connect(collectButton, &QAbstractButton::clicked, this, [this] { stationcollect(); });

    startBtn = textButton(container, QRect(S - 110, h + 112, 100, 26), QStringLiteral("路径规划"),
                          QStringLiteral("location"));
    connect(startBtn, &QAbstractButton::clicked, this, [this] { startBtnClick(); });
    // Placed 100 points left of the route button, so the two stand side by side in the same row.
    correctionBtn = textButton(container, QRect(startBtn->x() - 100, h + 112, 100, 26), QStringLiteral("我要纠错"),
                               QStringLiteral("25"));
    connect(correctionBtn, &QAbstractButton::clicked, this, [this] { correctionButton(); });

    // The badge labels are also kept under their own names, so callers can reach them directly.
    badges = PileBadges(container, 8);
    markFastLab = badges.markFastLab;
    stakeFastLab = badges.stakeFastLab;
    markSlowLab = badges.markSlowLab;
    stakeSlowLab = badges.stakeSlowLab;
    // The distance is right-aligned in the badges' row; fee, hours and parking follow in steps of
    // 21 points.
    stakeKmLab = StationLabels::grey(container, QRect(W - 80, 8, 70, 18), {}, Qt::AlignRight);
    stakePriceLab = StationLabels::grey(container, QRect(8, 34, W - 16, 18));
    timeLab = StationLabels::grey(container, QRect(8, 55, W - 16, 18));
    parkLab = StationLabels::grey(container, QRect(8, 76, W - 78, 18));
    // The caption keeps to the top so it lines up with the first line of a taller address; the
    // marquee label beside it gets the same height h.
    QLabel *caption = StationLabels::grey(container, QRect(8, 97, 40, h), QStringLiteral("地址:"));
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    stakeAddrLab = new MarqueeLabel(container);
    stakeAddrLab->setGeometry(45, 97, W - 55, h);
    stakeAddrLab->setFont(Font::system(14));
    stakeAddrLab->setTextColor(StationLabels::grey());

    auto *band = new View(QRect(0, 97 + h + 50, W, 30), container);
    band->setBackgroundColor(StationLabels::blue());
    StationLabels::pointMark(band, QRect(15, 3, 24, 24));

    // Asked last, once collectButton exists, because the query's reply sets the star's image.
    collection();
}

// Called after construction, once the distance is known; every other text comes from modelData. An
// empty fee falls back to the real-time fee text and an empty parking place to "[位置未收录]"; the fee
// standard is shown in both cases.
void StationDetailsTitleView::stationDetailsTitleWithKilometes(const QString &kilometes)
{
    const MapDataModel &m = modelData;
    badges.fill(m.directPile, m.alternatingPile);
    stakeKmLab->setText(kilometes);
    stakePriceLab->setText(m.chargeServiceFees.isEmpty()
                               ? QStringLiteral("充电服务费(含电费): 充电桩实时费用")
                               : QStringLiteral("充电服务费(含电费): %1").arg(m.chargeServiceFees));
    parkLab->setText(m.parkingPlace.isEmpty() ? QStringLiteral("停车场:[位置未收录] %1").arg(m.feesStandard)
                                              : QStringLiteral("停车场:[%1] %2").arg(m.parkingPlace, m.feesStandard));
    timeLab->setText(QStringLiteral("开放时间: %1").arg(m.openingHour));
    stakeAddrLab->setText(QStringLiteral(" %1 ").arg(m.stakeAddr));
}

void StationDetailsTitleView::startBtnClick()
{
    if (delegate)
        delegate->stationDetailsTitleViewStartClick();
}

// Logged in, the press goes to the delegate's error-report call. Otherwise a login toast is shown
// and the delegate gets the separate logged-out call instead. A null delegate leaves only the
// toast.
void StationDetailsTitleView::correctionButton()
{
    if (KvSimpleManager::sharedInstance()->isLogin) {
        if (delegate)
            delegate->stationDetailsTitleViewCorrectionButton();
        return;
    }
    toast(QStringLiteral("请先登录"));
    if (delegate)
        delegate->stationDetailsTitleViewCorrectionButtonpush();
}

// ---- favourite star

QString StationDetailsTitleView::escapedAddress(const QString &methodName, const QString &json)
{
    // The address goes as it is ("[" and "]" may enclose its host). In the query everything that cannot stand
    // there is escaped, "[" and "]" included; in the JSON text so are "&", "#", "+" and "%", which would otherwise
    // cut or change the member values.
    const QByteArray base = QUrl::toPercentEncoding(AppConfig::kAppInfoURL(), "!*'();:@&=$,/?[]");
    const QByteArray query
        = QUrl::toPercentEncoding(QStringLiteral("methodName=%1&jsonString=").arg(methodName), "!*'();:@&=$,/?");
    return QString::fromLatin1(base + query + QUrl::toPercentEncoding(json, "!*'();:@=$,/?"));
}

// Each key and value is written as a JSON string, so every value is quoted even when it holds a
// number. Members keep the order given, with no sorting.
QString StationDetailsTitleView::collectAddress(const QString &methodName,
                                                const QList<QPair<QString, QString>> &members)
{
    QStringList parts;
    for (const auto &[key, value] : members)
        parts << Json::compactString(QJsonValue(key)) + QLatin1Char(':') + Json::compactString(QJsonValue(value));
    return escapedAddress(methodName, QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}'));
}

void StationDetailsTitleView::send(const QString &address, std::function<void(const QJsonObject &reply)> done,
                                   std::function<void()> failed)
{
    // The star has one request out at a time: the state query, the add, or the removal a refused add leads to (sent
    // from the add's reply, once the add has finished). A press meanwhile sends nothing; each press would otherwise
    // undo the answer of the one before, and the toasts would no longer say what the backend holds. Until the state
    // query answers, a press could not know what a removal takes, and the query's answer would overwrite the press's.
    m_star.send([&] {
        // A reply that is not an object reaches done as an empty object. None of the handlers here
        // counts an empty object as success.
        return HttpClient::shared()->get(
            address, {}, this, [done](HttpOperation *, const QJsonValue &reply) { done(reply.toObject()); },
            [failed](HttpOperation *, const HttpError &) {
                if (failed)
                    failed();
            });
    });
}

// Logged out, nothing is asked and the star stays empty until a press.
void StationDetailsTitleView::collection()
{
    KvSimpleManager *session = KvSimpleManager::sharedInstance();
    if (!session->isLogin)
        return;
    const QJsonObject query{{QStringLiteral("consNo"), session->consNo},
                            {QStringLiteral("collectionType"), QStringLiteral("1")},
                            {QStringLiteral("stationSearch"), modelData.stakeAddr}};
    send(escapedAddress(QStringLiteral("queryChargeCollectionInfo"),
                        TqTools::shanreQueltInstance()->dictionaryToJson(query)),
         [this](const QJsonObject &reply) {
             // Any other answer leaves the star as it is.
             if (!resultIsTextOne(reply))
                 return;
             // The ids from the reply are kept for a later removal. isshoucang false makes a
             // refused add remove by these ids, not by the session's CollectId.
             comeshoucang = collectionIdList(reply.value(QStringLiteral("data")));
             collectButton->setImage(kStarred);
             isshoucang = false;
         });
}

void StationDetailsTitleView::stationcollect()
{
    KvSimpleManager *session = KvSimpleManager::sharedInstance();
    if (!session->isLogin) {
        toast(QStringLiteral("请先登录"));
        if (delegate)
            delegate->stationDetailsTitleViewCorrectionCollection();
        return;
    }
    // Every member goes as a JSON string, coordinates included, in this order.
    const QString address = collectAddress(QStringLiteral("collectionChargePoint"),
                                           {{QStringLiteral("consNo"), session->consNo},
                                            {QStringLiteral("longitude"), modelData.longitude},
                                            {QStringLiteral("latitude"), modelData.latitude},
                                            {QStringLiteral("equipNo"), modelData.equipNo},
                                            {QStringLiteral("collectionType"), QStringLiteral("1")}});
    send(address, [this](const QJsonObject &reply) {
        // The add succeeded. data may be one object or an array of them, and only the first is
        // used; an empty array gives an empty object to read the id from.
        if (Json::integer(reply.value(QStringLiteral("result"))) == 1) {
            QJsonValue data = reply.value(QStringLiteral("data"));
            if (data.isArray())
                data = data.toArray().at(0);
            // The id goes to the shared session, not to this view, and it is what cancelID removes
            // later.
            KvSimpleManager::sharedInstance()->CollectId =
                Json::text(data.toObject().value(QStringLiteral("stationCollectionId")));
            collectButton->setImage(kStarred);
            isshoucang = true;
            toast(QStringLiteral("收藏成功"));
            return;
        }
        // Any other result is taken to mean the station is already a favourite, so the press
        // removes it. It removes by the id of this session's add when isshoucang is set, and by
        // the ids the state query brought otherwise.
        if (isshoucang)
            cancelID();
        else
            comecancelID();
    }, timedOut);
}

// The single id gets a trailing comma, as one item of the id list the removal sends.
void StationDetailsTitleView::cancelID()
{
    remove(KvSimpleManager::sharedInstance()->CollectId + QLatin1Char(','));
}

void StationDetailsTitleView::comecancelID()
{
    remove(comeshoucang);
}

// Only a "result" of 1 empties the star and confirms it with a toast; any other answer leaves the
// star filled and shows no message.
void StationDetailsTitleView::remove(const QString &idList)
{
    const QString address = collectAddress(
        QStringLiteral("cancleCollectionInfo"),
        {{QStringLiteral("stationCollectionId"), idList}, {QStringLiteral("consNo"), KvSimpleManager::sharedInstance()->consNo}});
    send(address, [this](const QJsonObject &reply) {
        if (Json::integer(reply.value(QStringLiteral("result"))) != 1)
            return;
        collectButton->setImage(kStar);
        toast(QStringLiteral("取消收藏成功"));
    }, timedOut);
}
