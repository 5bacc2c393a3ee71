/*
 * Runs the charging-station map screen: it builds the map and its floating controls on load, loads
 * stations around the user once a position arrives, and as the visible region changes swaps
 * between cluster pins (zoom 3 to 12) and station pins (above 12). Selecting a pin, a searched
 * place or one's own position slides a details card up from the bottom. A filter dropdown, a shake
 * picture that asks the server for a station, a first-launch hint overlay and route calculation
 * with in-app navigation complete it. Position, search results and navigation objects are shared
 * with other screens through the TqTools singleton, and m_touchStake stops region reloads while
 * the map is moved for a selection.
 */
#include "stations/ChargingViewController.h"

#include "app/AppConfig.h"
#include "app/HttpObject.h"
#include "app/KvRequestManager.h"
#include "app/KvSimpleManager.h"
#include "app/PmMessageView.h"
#include "app/QhAlertView.h"
#include "app/RxAudioTool.h"
#include "app/TqHttpRequest.h"
#include "app/TqTools.h"
#include "app/WdnButton.h"
#include "device/Device.h"
#include "device/LocationManager.h"
#include "device/Motion.h"
#include "device/SystemOpener.h"
#include "device/Vibration.h"
#include "foundation/Json.h"
#include "foundation/Scheduler.h"
#include "foundation/UserDefaults.h"
#include "map/MapAnnotationView.h"
#include "map/MapUserLocation.h"
#include "map/MapView.h"
#include "map/NaviManager.h"
#include "map/NaviViewController.h"
#include "net/HttpClient.h"
#include "net/Reachability.h"
#include "speech/SpeechSynthesizer.h"
#include "stations/ChargingAnnotation.h"
#include "stations/ChooseTypeCell.h"
#include "stations/MapChoiceSheet.h"
#include "stations/MineDetailsView.h"
#include "stations/NearbyViewController.h"
#include "stations/NoticeText.h"
#include "stations/ObjectDetailsView.h"
#include "stations/SearchViewController.h"
#include "stations/StationDetailsViewController.h"
#include "ui/ActionSheet.h"
#include "ui/AlertView.h"
#include "ui/Animations.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/ImageView.h"
#include "ui/Images.h"
#include "ui/InputGate.h"
#include "ui/MarqueeLabel.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"
#include "ui/ViewAlpha.h"
#include "ui/Window.h"

#include <QJsonArray>
#include <QLabel>
#include <QMouseEvent>
#include <QTransform>
#include <QUrl>

namespace {
// In degrees. regionDidChange skips a reload when the bottom-left longitude and both top-right
// coordinates each moved by no more than this.
constexpr double kRegionThreshold = 0.01;
// Tells mapChoiceMade whether the route ends at the selected station (kShakeTag) or at the
// searched place (kSearchTag); also chosen between in the sheet's object name.
constexpr int kShakeTag = 1111;
constexpr int kSearchTag = 2222;

// One dropdown row: title is shown, measureModel is sent with every later reload, and chargeStatus
// is sent only by the filtered station-list request above zoom 12.
struct FilterRow {
    const char *title;
    const char *measureModel;
    const char *chargeStatus;
};
const FilterRow kFilterRows[] = {
    {"全部", "", ""},
    {"直流桩", "02", ""},
    {"交流桩", "01", ""},
    {"空闲桩", "", "2"},
};

// "%f" always prints six decimals, e.g. 116.4 gives "116.400000"; every coordinate and zoom sent
// to the server passes through here.
QString f(double v)
{
    return QString::asprintf("%f", v);
}
} // namespace

ChargingViewController::ChargingViewController(QWidget *parent)
    : ViewController(parent)
{
}

ChargingViewController::~ChargingViewController()
{
    // The map can end up under another parent (setupMapView reparents it back), so its delegate is
    // cleared rather than left pointing here.
    if (m_mapView)
        m_mapView->setDelegate(nullptr);
}

int ChargingViewController::screenHeight() const
{
    // The whole window below the navigation bar: the map runs on under the tab bar, as on the phone, and the
    // view may not have its final size yet when it loads.
    return Window::kHeight - 64;
}

void ChargingViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    // Reset on each load, so the first accepted location fix centers the map and loads stations.
    m_firstLocate = true;
    m_touchStake = false;
    m_measureModel = QStringLiteral("");
    TqTools *tools = TqTools::shanreQueltInstance();
    // A stale search flag would otherwise make the next viewWillAppear drop a search pin.
    tools->isSearch = false;
    // Marks the last handled zoom as above 12, so regionDidChange reloads the station list only
    // after a cluster zoom has been handled. Example: 15 to 11 fetches clusters and stores 11, 11
    // to 14 reloads stations and stores 14, 14 to 16 loads nothing.
    m_zoomLevel = 20.0;

    setBarItems();

    // Made once; later loads keep the same manager.
    if (!m_naviManager) {
        m_naviManager = new NaviManager(this);
        m_naviManager->setDelegate(this);
    }
    setupMapView();
    m_manager = new KvRequestManager(this);
    // fuzhi: only the manager exists yet.
    tools->naviManager = m_naviManager;
    tools->naviViewController = m_naviViewController;
    tools->startNavPoint = m_startNavPoint;
    tools->endNavPoint = m_endNavPoint;

    m_location = LocationManager::create(this);
    m_location->setDistanceFilter(10);
    // Only the last location of each batch reaches the map.
    connect(m_location, &LocationManager::didUpdateLocations, this, [this](const QList<Location> &locations) {
        if (!locations.isEmpty() && m_mapView)
            m_mapView->simulateLocationUpdate(locations.last().coordinate);
    });
    connect(m_location, &LocationManager::didFailWithError, this, [this](int, const QString &description) {
        if (m_mapView)
            m_mapView->simulateLocationFailure(description);
    });
    m_location->startUpdatingLocation();

    Motion *motion = Motion::shared();
    // Motion signals are application-wide; motionBegan decides whether this screen takes them.
    connect(motion, &Motion::motionBegan, this, &ChargingViewController::motionBegan);
    connect(motion, &Motion::motionEnded, this, &ChargingViewController::motionEnded);
    connect(motion, &Motion::motionCancelled, this, &ChargingViewController::motionCancelled);

    // The hint is shown only while the stored firstLaunch flag is true.
    if (UserDefaults::standard()->boolean(QStringLiteral("firstLaunch")))
        createNewWindow();
}

void ChargingViewController::setupMapView()
{
    const int W = Window::kWidth, H = screenHeight();
    // Made once; a later call, such as after navigation closes, reuses the same map.
    if (!m_mapView) {
        m_mapView = new MapView(this);
        m_mapView->setGeometry(0, 0, W, H);
        m_mapView->setTileUrlTemplate(AppConfig::tileUrlTemplate());
        m_mapView->installEventFilter(this);
    }
    // Takes the map back if something else became its parent, with the same full-width geometry.
    if (m_mapView->parentWidget() != this) {
        m_mapView->setParent(this);
        m_mapView->setGeometry(0, 0, W, H);
    }
    m_mapView->setShowsUserLocation(true);
    // Restored here because clearUI clears it before navigation.
    m_mapView->setDelegate(this);
    m_mapView->setShowsScale(false);
    m_mapView->setShowsCompass(false);
    m_mapView->setShowTraffic(false);
    m_mapView->setRotateEnabled(false);
    m_mapView->show();
    // Lowered so every control added afterwards stays above the map.
    m_mapView->lower();
    mapControls();
}

void ChargingViewController::mapControls()
{
    const int W = Window::kWidth, H = screenHeight();
    // Both run on every setupMapView call: the notice is requested again and createUI builds a
    // fresh shake picture, replacing the last one.
    loadlabelcontens();
    createUI();

    if (!m_locationBtn) {
        m_locationBtn = new Button(this);
        m_locationBtn->setObjectName(QStringLiteral("backToMe"));
        // With H at 603 the location button sits at y 439; the shake button goes 50 above it, at
        // 389.
        m_locationBtn->setGeometry(15, H - 164, 35, 35);
        m_locationBtn->setBackgroundImage(QStringLiteral("My_location"));
        connect(m_locationBtn, &QAbstractButton::clicked, this, [this] { backMyLocationClick(); });
    }
    m_locationBtn->setParent(this);
    m_locationBtn->show();
    if (!m_sharkBtn) {
        m_sharkBtn = new Button(this);
        m_sharkBtn->setObjectName(QStringLiteral("shakeButton"));
        m_sharkBtn->setGeometry(15, m_locationBtn->y() - 50, 35, 35);
        m_sharkBtn->setImage(QStringLiteral("shark-1.png"));
        connect(m_sharkBtn, &QAbstractButton::clicked, this, [this] { sharkButton(); });
    }
    m_sharkBtn->show();
    m_sharkBtn->raise();
    if (!m_vemo) {
        m_vemo = new ImageView(QStringLiteral("vemo"), this);
        m_vemo->setObjectName(QStringLiteral("legend"));
        m_vemo->setGeometry(W - 51, H - 164, 35, 36);
        m_vemo->setCornerRadius(5);
        m_vemo->setUserInteractionEnabled(true);
        ViewAlpha::set(m_vemo, 0.9);
        // Tapping the small legend swaps in the large one, bottom-aligned with the location
        // button: 439 + 35 = 474, minus its height 121, gives y 353.
        connect(m_vemo, &ImageView::tapped, this, [this] {
            m_vemo->hide();
            if (!m_vemotu) {
                m_vemotu = new Button(this);
                m_vemotu->setObjectName(QStringLiteral("legendLarge"));
                m_vemotu->setBackgroundImage(QStringLiteral("vemotu"));
                connect(m_vemotu, &QAbstractButton::clicked, this, [this] {
                    m_vemotu->hide();
                    m_vemo->show();
                });
            }
            m_vemotu->setGeometry(Window::kWidth - 125, m_locationBtn->geometry().bottom() + 1 - 121, 120, 121);
            m_vemotu->show();
            m_vemotu->raise();
        });
    }
    m_vemo->show();
    m_vemo->raise();
    m_locationBtn->raise();

    // Each call resets traffic to off and sets the matching image, also on an existing button.
    m_isTraffic = false;
    if (!m_trafficBtn) {
        m_trafficBtn = new Button(this);
        m_trafficBtn->setObjectName(QStringLiteral("traffic"));
        m_trafficBtn->setGeometry(10, 20, 40, 40);
        connect(m_trafficBtn, &QAbstractButton::clicked, this, [this] { trafficClick(); });
    }
    m_trafficBtn->setBackgroundImage(m_isTraffic ? QStringLiteral("My_traffic_YES") : QStringLiteral("My_traffic_NO"));
    m_trafficBtn->show();
    m_trafficBtn->raise();

    if (!m_stakeDetailsView) {
        // Both cards start with their top at H, below the map area; stakeDetailsViewOriginYY and
        // mineDetailsViewOriginYY slide them into view.
        m_stakeDetailsView = new ObjectDetailsView(QRect(5, H, W - 10, 156), this);
        m_stakeDetailsView->delegate = this;
        m_mineDetailsView = new MineDetailsView(QRect(5, H, W - 10, 88), this);
        m_mineDetailsView->delegate = this;
    }
    m_stakeDetailsView->show();
    m_stakeDetailsView->raise();
    m_mineDetailsView->show();
    m_mineDetailsView->raise();
    initChooseStakeType();
    // An existing notice line is kept above the controls that were just raised.
    if (m_loadlabel)
        m_loadlabel->raise();
}

void ChargingViewController::clearUI()
{
    if (!m_mapView)
        return;
    // Runs before navigation takes over: pins and cluster indices go, user location stops and the
    // delegate is dropped, so map events during navigation do not reach this screen. m_clusters
    // and m_stations are left as they are.
    m_mapView->removeAllAnnotations();
    m_clusterOf.clear();
    m_mapView->setShowsUserLocation(false);
    m_mapView->setDelegate(nullptr);
    for (QWidget *w : std::initializer_list<QWidget *>{m_locationBtn, m_trafficBtn, m_stakeDetailsView, m_chooseBtn,
                                                       m_tb})
        if (w)
            w->hide();
}

// ---- stations

void ChargingViewController::clearStations()
{
    // Pins built in showStations each hold a share of the record block, so the records stay alive
    // as long as those pins do.
    m_stations.reset();
    m_clusters.clear();
    m_clusterOf.clear();
    if (m_mapView)
        m_mapView->removeAllAnnotations();
}

void ChargingViewController::getDataWithLatitude(const QString &latitude, const QString &longitude,
                                                 const QString &radius, const QString &page, const QString &pageSize,
                                                 const QString &measureModel)
{
    const auto params = HttpObject::getStakeListWithLatitude(latitude, longitude, radius, page, pageSize, measureModel);
    // The reply body is read by the function from stationListReading. A result other than "1"
    // shows the server's message and leaves the current pins; transport errors are ignored.
    TqHttpRequest::getURLWithParams<MapDataModel::ListReply>(
        params, this, stationListReading(),
        [this](HttpOperation *, MapDataModel::ListReply reply) {
            if (reply.result != QLatin1String("1")) {
                TqTools::shanreQueltInstance()->showAlertViewTitle(reply.message);
                return;
            }
            showStations(std::move(reply.data));
        },
        [](HttpOperation *, const HttpError &) {});
}

void ChargingViewController::getPolymerizationDataWithPointOne(const QString &pointOne, const QString &pointSecond,
                                                               const QString &hierarchy, const QString &measureModel)
{
    const auto params = HttpObject::getPolymerizationWithPointOne(pointOne, pointSecond, hierarchy, measureModel);
    TqHttpRequest::getURLWithParams(
        params, this,
        [this](HttpOperation *, const QJsonObject &reply) {
            // On a failed result the existing pins stay.
            if (Json::text(reply.value(QStringLiteral("result"))) != QLatin1String("1"))
                return;
            // Old pins are replaced only after a successful reply.
            clearStations();
            QList<MapAnnotation *> pins;
            for (const QJsonObject &item : Json::objects(reply.value(QStringLiteral("data")))) {
                m_clusters << PolymerizationDataModel::initPolymerizationDataWithDictionary(item);
                // The pin remembers its cluster's index, e.g. the third item gets 2, so
                // viewForAnnotation can show its count.
                pins << polymerizationAnnotationFor(m_clusters.constLast(), int(m_clusters.size()) - 1);
            }
            // All cluster pins are added in one batch.
            m_mapView->addAnnotations(pins);
        },
        [](HttpOperation *, const HttpError &) {});
}

void ChargingViewController::getFilterStationList(const QString &consNo, const QString &measureModel,
                                                  const QString &pointOne, const QString &pointSecond,
                                                  const QString &isAppointment, const QString &chargeStatus,
                                                  const QString &reqtype)
{
    const auto params = HttpObject::getFilterStationList(consNo, measureModel, pointOne, pointSecond, isAppointment,
                                                         chargeStatus, reqtype);
    TqHttpRequest::getURLWithParams<MapDataModel::ListReply>(
        params, this, stationListReading(),
        [this](HttpOperation *, MapDataModel::ListReply reply) {
            // Cleared before the result is checked, so a failed reply leaves the map empty with
            // the alert.
            clearStations();
            if (reply.result != QLatin1String("1")) {
                (new AlertView(QStringLiteral("提示"), QStringLiteral("当前页面没有您要查询的充电桩"),
                               QStringLiteral("确定"), {}))
                    ->show();
                return;
            }
            showStations(std::move(reply.data));
        },
        [](HttpOperation *, const HttpError &) {
            (new AlertView(QStringLiteral("提示"), QStringLiteral("查询失败"), QStringLiteral("确定"), {}))->show();
        });
}

void ChargingViewController::addPointAnnotationWithList(const MapDataModel &model)
{
    // The record is copied into a block of its own and is not part of m_stations.
    m_mapView->addAnnotation(new ChargingAnnotation(model));
}

std::function<std::optional<MapDataModel::ListReply>(const QByteArray &)>
ChargingViewController::stationListReading() const
{
    // The request holds the reader too: a reply read after the screen is gone still has it.
    return [reader = m_listReader](const QByteArray &body) { return reader->read(body); };
}

void ChargingViewController::showStations(QList<MapDataModel> records)
{
    // One pin per record, added to the map in one batch.
    clearStations();
    QList<MapAnnotation *> pins;
    pins.reserve(records.size());
    // The records stay in one block that each pin shares: no allocation of its own per station.
    m_stations = std::make_shared<const QList<MapDataModel>>(std::move(records));
    // Iterating by reference matters: the addresses must be elements inside the shared list, not
    // copies.
    for (const MapDataModel &model : *m_stations)
        pins << new ChargingAnnotation(std::shared_ptr<const MapDataModel>(m_stations, &model));
    m_mapView->addAnnotations(pins);
}

QList<MapDataModel> ChargingViewController::stations() const
{
    // Returns a copy, empty when no list has been loaded.
    return m_stations ? *m_stations : QList<MapDataModel>();
}

MapAnnotation *ChargingViewController::polymerizationAnnotationFor(const PolymerizationDataModel &model, int index)
{
    // Cluster pins are plain MapAnnotations, recognized only through m_clusterOf.
    auto *pin = new MapAnnotation(Coordinate{model.latitude.toDouble(), model.longitude.toDouble()});
    m_clusterOf.insert(pin, index);
    return pin;
}

void ChargingViewController::addPolymerizationAnnotationWithList(const PolymerizationDataModel &model)
{
    // Expects the model to have been appended to m_clusters already, since it takes the last
    // index.
    m_mapView->addAnnotation(polymerizationAnnotationFor(model, int(m_clusters.size()) - 1));
}

QString ChargingViewController::imageNameFor(const QString &isthird, const QString &chargeStatus)
{
    // A state outside the table still gets a picture of its own, never a reused pin's.
    if (isthird == QLatin1String("0") || isthird == QLatin1String("1")) {
        // Examples: isthird "1" with chargeStatus "2" gives "buke0"; isthird "3" with "0" gives
        // "wailixian"; isthird "0" with "0" falls through to "zeblixian".
        if (chargeStatus == QLatin1String("1"))
            return QStringLiteral("ke0");
        if (chargeStatus == QLatin1String("2"))
            return QStringLiteral("buke0");
        return QStringLiteral("zeblixian");
    }
    if (isthird == QLatin1String("2") || isthird == QLatin1String("3")) {
        if (chargeStatus == QLatin1String("0"))
            return QStringLiteral("wailixian");
        if (chargeStatus == QLatin1String("1"))
            return QStringLiteral("ke2");
        if (chargeStatus == QLatin1String("2"))
            return QStringLiteral("buke2");
        return QStringLiteral("zeblixian");
    }
    return QStringLiteral("zeblixian");
}

MapAnnotationView *ChargingViewController::viewForAnnotation(MapView *mapView, MapAnnotation *annotation)
{
    // Checked in order: the search pin, then cluster pins, then station pins; anything else, such
    // as the user-location annotation, gets nullptr.
    if (annotation == m_nearPointAnnotation) {
        const QString id = QStringLiteral("nearPointAnnotationIdentifier");
        MapAnnotationView *view = mapView->dequeueReusableAnnotationView(id);
        if (!view)
            view = new MapAnnotationView(annotation, id);
        view->setAnnotation(annotation);
        view->setCanShowCallout(true);
        view->setDraggable(true);
        return view;
    }
    if (m_clusterOf.contains(annotation)) {
        const QString id = QStringLiteral("polymerizationAnnotationIdentifier");
        MapAnnotationView *view = mapView->dequeueReusableAnnotationView(id);
        if (!view) {
            view = new MapAnnotationView(annotation, id);
            // Label styling is set only on creation; reused views of this identifier keep it.
            view->setLabelFrame(QRectF(3, 3.5, 24, 24));
            view->setLabelCornerRadius(12);
            view->setLabelFont(Font::system(10));
            view->setLabelTextColor(Qt::black);
            view->setLabelBackgroundColor(Qt::transparent);
            view->setLabelAlignment(Qt::AlignCenter);
            view->setTag(100);
        }
        view->setAnnotation(annotation);
        // Disabled, and didSelectAnnotationView also ignores cluster pins.
        view->setEnabled(false);
        view->setCenterOffset(QPointF(0, -18));
        view->setCanShowCallout(false);
        view->setDraggable(false);
        view->setImageName(QStringLiteral("My_polymerization1"));
        // value() gives a default-constructed model when the index is out of range.
        view->setLabelText(m_clusters.value(m_clusterOf.value(annotation)).itemCount);
        return view;
    }
    if (auto *station = qobject_cast<ChargingAnnotation *>(annotation)) {
        const QString id = QStringLiteral("ChargingAnnotationIdentifier");
        MapAnnotationView *view = mapView->dequeueReusableAnnotationView(id);
        if (!view)
            view = new MapAnnotationView(annotation, id);
        view->setCenterOffset(QPointF(0, -18));
        view->setCanShowCallout(true);
        view->setDraggable(false);
        // The image is set on every reuse, so a recycled view never keeps an earlier station's
        // state.
        view->setImageName(imageNameFor(station->model().isthird, station->model().chargeStatus));
        view->setAnnotation(annotation);
        return view;
    }
    return nullptr;
}

void ChargingViewController::didSelectAnnotationView(MapView *mapView, MapAnnotationView *view)
{
    // eventFilter compares this count to tell a pin tap from a tap on empty map.
    ++m_selectCount;
    // The map moves that follow a selection then do not reload pins.
    m_touchStake = true;
    MapAnnotation *annotation = view ? view->annotation() : nullptr;
    TqTools *tools = TqTools::shanreQueltInstance();
    if (annotation && annotation == mapView->userLocation()) {
        // 603 - 88 - 23 = 492; the card's top ends at 492 - 28 = 464.
        mineDetailsViewOriginYY(screenHeight() - 88 - 23, tools->user_Address, tools->user_CityArea, false);
        stakeDetailsViewOriginYY(screenHeight());
    } else if (annotation && m_clusterOf.contains(annotation)) {
        // A cluster tap still counts as a selection and sets m_touchStake, but shows nothing.
        return;
    } else if (annotation && annotation == m_nearPointAnnotation) {
        // Becomes the route's destination when the card's route action is chosen.
        m_currentLocation = Coordinate{m_searchLat.toDouble(), m_searchLon.toDouble()};
        stakeDetailsViewOriginYY(screenHeight());
        mineDetailsViewOriginYY(screenHeight() - 88 - 23, m_searchName, m_searchCityArea, true);
    } else if (auto *station = qobject_cast<ChargingAnnotation *>(annotation)) {
        mineDetailsViewOriginYY(screenHeight(), QString(), QString(), false);
        selectStation(station->model());
        m_mapView->setCenterCoordinate(m_currentLocation, true);
    }
}

void ChargingViewController::selectStation(const MapDataModel &model)
{
    m_currentStakeName = model.stakeName;
    m_model = model;
    m_currentLocation = Coordinate{model.latitude.toDouble(), model.longitude.toDouble()};
    // Distance from the stored own position, with both ends passed as strings.
    m_currentKilometes = TqTools::shanreQueltInstance()->getKilometersWithOneLat(
        model.latitude, model.longitude, f(m_myLocation.latitude), f(m_myLocation.longitude));
    m_stakeDetailsView->objectDetailsWithModelData(model, m_currentKilometes);
    // 603 - 156 - 23 = 424, so the card's top ends at 424 - 30 = 394.
    stakeDetailsViewOriginYY(screenHeight() - 156 - 23);
}

// ---- position

void ChargingViewController::didUpdateUserLocation(MapView *mapView, const Coordinate &location)
{
    TqTools *tools = TqTools::shanreQueltInstance();
    mapView->userLocation()->setTitle(tools->user_Address.isEmpty()
                                          ? QStringLiteral("当前位置")
                                          : QStringLiteral("当前位置: %1").arg(tools->user_Address));
    // A latitude of zero or below is passed over, and only the first accepted update centers the
    // map and loads stations.
    if (!(location.latitude > 0) || !m_firstLocate)
        return;
    m_firstLocate = false;
    const QString model = Device::model();
    // On any device model other than the two named, kFallback is used in place of the reported
    // location.
    m_myLocation = (model != QLatin1String("iPhone") && model != QLatin1String("iPad")) ? kFallback : location;
    m_hasPosition = true;
    tools->user_lat = f(m_myLocation.latitude);
    tools->user_lon = f(m_myLocation.longitude);
    // Zoom 16 is above 12, so the station pins requested below match the zoom.
    m_mapView->setCenter(m_myLocation, 16, true);
    // Empty radius, page "1", page size "50".
    getDataWithLatitude(tools->user_lat, tools->user_lon, QStringLiteral(""), QStringLiteral("1"),
                        QStringLiteral("50"), m_measureModel);
}

void ChargingViewController::didFailToLocateUser(MapView *, const QString &)
{
    TqTools *tools = TqTools::shanreQueltInstance();
    // A fixed fallback position and address, shared through the singleton like a real fix.
    tools->user_lat = QStringLiteral("39.917735");
    tools->user_lon = QStringLiteral("116.397057");
    tools->user_Address = QStringLiteral("故宫博物院");
    tools->user_CityArea = QStringLiteral("北京东城区");
    m_myLocation = kFallback;
    m_hasPosition = true;
    getDataWithLatitude(tools->user_lat, tools->user_lon, QStringLiteral(""), QStringLiteral("1"),
                        QStringLiteral("50"), m_measureModel);
    m_mapView->setCenter(m_myLocation, 16, true);
}

// ---- region rule

void ChargingViewController::regionWillChange(MapView *mapView, bool)
{
    // Kept for regionDidChange to compare the finished region against.
    m_startBottomLeft = mapView->convertPointToCoordinate(QPointF(0, mapView->height()));
    m_startTopRight = mapView->convertPointToCoordinate(QPointF(mapView->width(), 0));
}

QPair<QString, QString> ChargingViewController::corners() const
{
    // Each corner comes out as "longitude,latitude", e.g. "116.300000,39.800000", bottom-left
    // first.
    const Coordinate bl = m_mapView->convertPointToCoordinate(QPointF(0, m_mapView->height()));
    const Coordinate tr = m_mapView->convertPointToCoordinate(QPointF(m_mapView->width(), 0));
    return {QStringLiteral("%1,%2").arg(f(bl.longitude), f(bl.latitude)),
            QStringLiteral("%1,%2").arg(f(tr.longitude), f(tr.latitude))};
}

void ChargingViewController::regionDidChange(MapView *mapView, bool)
{
    // The flag stays set until touchesBegan clears it, so every region change after a selection,
    // search or return to one's position skips reloading.
    if (m_touchStake)
        return;
    const Coordinate bl = mapView->convertPointToCoordinate(QPointF(0, mapView->height()));
    const Coordinate tr = mapView->convertPointToCoordinate(QPointF(mapView->width(), 0));
    // Example: a pan moving the bottom-left longitude from 116.300 to 116.305, with the top-right
    // within 0.01, reloads nothing.
    if (qAbs(bl.longitude - m_startBottomLeft.longitude) <= kRegionThreshold
        && qAbs(tr.latitude - m_startTopRight.latitude) <= kRegionThreshold
        && qAbs(tr.longitude - m_startTopRight.longitude) <= kRegionThreshold)
        return;
    const auto [one, second] = corners();
    const double zoom = mapView->zoomLevel();
    // Zoom 3 to 12 fetches clusters for the visible box on every qualifying change; above 12 the
    // station list is loaded only on crossing up from 12 or below, and around the stored user
    // position rather than the map center; below 3 nothing loads.
    if (zoom >= 3 && zoom <= 12) {
        getPolymerizationDataWithPointOne(one, second, f(zoom), m_measureModel);
        m_zoomLevel = zoom;
    } else if (zoom > 12 && m_zoomLevel <= 12) {
        TqTools *tools = TqTools::shanreQueltInstance();
        getDataWithLatitude(tools->user_lat, tools->user_lon, QStringLiteral(""), QStringLiteral("1"),
                            QStringLiteral("50"), m_measureModel);
        m_zoomLevel = zoom;
    }
}

// ---- appearance, buttons and touches

void ChargingViewController::setBarItems()
{
    // The screen may load before its navigation controller holds it; the items wait for it.
    if (navigationItem()->rightBarButtonItem() || !navigationController())
        return;
    TqTools *tools = TqTools::shanreQueltInstance();
    tools->NavigationCustomRight(this, QString(), QStringLiteral("My_list"), [this] { nearbyClick(); });
    tools->NavigationCustomLeft(this, QString(), QStringLiteral("My_search"), [this] { searchClick(); });
}

// Returns when the items are already set.
void ChargingViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    // The rest of a shake under way goes to the page that comes up: the picture closes and nothing is asked.
    if (!m_motionOnMap)
        return;
    // The picture snaps shut and shake() is not called, so no station is requested.
    m_motionOnMap = false;
    closeHalves(false);
    setControlsHidden(false);
}

void ChargingViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    setBarItems();
    TqTools *tools = TqTools::shanreQueltInstance();
    // Acts only when the shared isSearch flag is set and the map exists.
    if (!tools->isSearch || !m_mapView)
        return;
    // A previous search pin is replaced by the new one.
    if (m_nearPointAnnotation)
        m_mapView->removeAnnotation(m_nearPointAnnotation);
    m_nearPointAnnotation = nullptr;
    m_searchLat = tools->search_selectLat;
    m_searchLon = tools->search_selectLon;
    m_searchName = tools->search_selectName;
    m_searchCityArea = tools->search_selectCityArea;
    m_zoomLevel = 20.0;
    const Coordinate place{m_searchLat.toDouble(), m_searchLon.toDouble()};
    m_mapView->setCenter(place, 16, true);
    // Keeps the recentering from reloading pins.
    m_touchStake = true;
    mineDetailsViewOriginYY(screenHeight() - 88 - 23, m_searchName, m_searchCityArea, true);
    m_nearPointAnnotation = new MapAnnotation(place, m_searchName);
    m_mapView->addAnnotation(m_nearPointAnnotation);
    // Cleared so the next appearance does not place the pin again.
    tools->isSearch = false;
}

void ChargingViewController::backMyLocationClick()
{
    m_zoomLevel = 20.0;
    m_mapView->setCenter(m_myLocation, 16, true);
    // With these empty, mineDetailsViewNearClick falls back to one's own position.
    m_searchLat = QStringLiteral("");
    m_searchLon = QStringLiteral("");
    if (m_nearPointAnnotation)
        m_mapView->removeAnnotation(m_nearPointAnnotation);
    m_touchStake = true;
    stakeDetailsViewOriginYY(screenHeight());
    TqTools *tools = TqTools::shanreQueltInstance();
    mineDetailsViewOriginYY(screenHeight() - 88 - 23, tools->user_Address, tools->user_CityArea, false);
    // Reloads around m_myLocation rather than the singleton's user_lat and user_lon.
    getDataWithLatitude(f(m_myLocation.latitude), f(m_myLocation.longitude), QStringLiteral(""), QStringLiteral("1"),
                        QStringLiteral("50"), m_measureModel);
}

void ChargingViewController::trafficClick()
{
    TqTools *tools = TqTools::shanreQueltInstance();
    if (m_isTraffic) {
        m_trafficBtn->setBackgroundImage(QStringLiteral("My_traffic_NO"));
        m_mapView->setShowTraffic(false);
        tools->submitViewController(this, QStringLiteral("关闭路况"), 1);
    } else {
        m_trafficBtn->setBackgroundImage(QStringLiteral("My_traffic_YES"));
        m_mapView->setShowTraffic(true);
        tools->submitViewController(this, QStringLiteral("打开路况"), 1);
    }
    // The flag flips after the image and map are set from its old value.
    m_isTraffic = !m_isTraffic;
}

NaviObjects ChargingViewController::naviObjects() const
{
    return NaviObjects{m_naviManager, m_naviViewController, m_startNavPoint, m_endNavPoint};
}

void ChargingViewController::pushNearby(const QString &lat, const QString &lon)
{
    auto *nearby = new NearbyViewController;
    nearby->setTitle(QStringLiteral("附近充电服务点"));
    nearby->lat = lat;
    nearby->lon = lon;
    nearby->measureModel = m_measureModel;
    // Copies the navigation objects into the pushed screen's NaviObjects part, so both screens
    // share the same manager and points.
    static_cast<NaviObjects &>(*nearby) = naviObjects();
    if (NavigationController *nav = navigationController())
        nav->pushViewController(nearby, true);
}

void ChargingViewController::nearbyClick()
{
    TqTools *tools = TqTools::shanreQueltInstance();
    pushNearby(tools->user_lat, tools->user_lon);
    stakeDetailsViewOriginYY(screenHeight());
    mineDetailsViewOriginYY(screenHeight(), QString(), QString(), false);
}

void ChargingViewController::searchClick()
{
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new SearchViewController, true);
    stakeDetailsViewOriginYY(screenHeight());
    mineDetailsViewOriginYY(screenHeight(), QString(), QString(), false);
}

void ChargingViewController::touchesBegan()
{
    // Any press drops the station card; the position card drops only when m_touchStake is set, and
    // clearing it lets region reloads run again.
    stakeDetailsViewOriginYY(screenHeight());
    if (m_touchStake) {
        mineDetailsViewOriginYY(screenHeight(), QString(), QString(), false);
        m_touchStake = false;
    }
    // An open filter list is closed by the same press.
    if (m_isOpenType)
        changeImage();
}

void ChargingViewController::mousePressEvent(QMouseEvent *event)
{
    touchesBegan();
    ViewController::mousePressEvent(event);
}

bool ChargingViewController::eventFilter(QObject *watched, QEvent *event)
{
    // A tap on the map that selects no pin reaches the screen, as it does on the phone.
    if (watched == m_mapView) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_pressPos = static_cast<QMouseEvent *>(event)->position().toPoint();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
            // Movement under 5 pixels counts as a tap. The queued call runs after the map has
            // handled this release; if that selected a pin, m_selectCount has changed and
            // touchesBegan is skipped.
            if ((at - m_pressPos).manhattanLength() < 5) {
                const int before = m_selectCount;
                QMetaObject::invokeMethod(
                    this,
                    [this, before] {
                        if (m_selectCount == before)
                            touchesBegan();
                    },
                    Qt::QueuedConnection);
            }
        }
    }
    // The event is never consumed, so the map still receives it.
    return ViewController::eventFilter(watched, event);
}

// ---- cards

void ChargingViewController::stakeDetailsViewOriginYY(qreal y)
{
    // Guarded so an animation step after the card is deleted does nothing. Example: a target of
    // 603 moves the card's top to 573.
    QPointer<ObjectDetailsView> card = m_stakeDetailsView;
    const int from = card->y(), to = int(y - 30);
    Animations::animate(card, 300, [card, from, to](qreal p) {
        if (card)
            card->move(card->x(), int(from + (to - from) * p));
    });
}

void ChargingViewController::mineDetailsViewOriginYY(qreal y, const QString &address, const QString &city,
                                                     bool navBtnShow)
{
    // While unreachable, the card keeps its old text and position.
    if (!Reachability::shared()->isReachable())
        return;
    QPointer<MineDetailsView> card = m_mineDetailsView;
    card->myLocationLab->setText(address);
    card->mycityLab->setText(city);
    card->navBtn->setVisible(navBtnShow);
    const int from = card->y(), to = int(y - 28);
    Animations::animate(card, 300, [card, from, to](qreal p) {
        if (card)
            card->move(card->x(), int(from + (to - from) * p));
    });
}

void ChargingViewController::didSelectStartClickState(const QString &state)
{
    // "2" asks which map to route in, with the selected station as destination; "3" opens the
    // station's details screen.
    if (state == QLatin1String("2")) {
        stakeDetailsViewOriginYY(screenHeight());
        mineDetailsViewOriginYY(screenHeight(), QString(), QString(), false);
        showMapChoice(kShakeTag);
    } else if (state == QLatin1String("3")) {
        auto *details = new StationDetailsViewController;
        details->model = m_model;
        details->stakeName = m_currentStakeName;
        details->measureModel = m_measureModel;
        details->kilometes = m_currentKilometes;
        // The details screen shares this screen's navigation objects too.
        static_cast<NaviObjects &>(*details) = naviObjects();
        auto *title = new MarqueeLabel;
        title->setFixedSize(300, 44);
        title->setTextColor(Qt::white);
        QFont font(QStringLiteral("HelveticaNeue-CondensedBold"));
        font.setPixelSize(20);
        title->setFont(font);
        title->setAlignment(Qt::AlignCenter);
        title->setText(m_currentStakeName);
        details->navigationItem()->setTitleView(title);
        if (NavigationController *nav = navigationController())
            nav->pushViewController(details, true);
    }
}

void ChargingViewController::mineDetailsViewNearClick(const QString &state)
{
    if (state == QLatin1String("2")) {
        mineDetailsViewOriginYY(screenHeight(), QString(), QString(), false);
        showMapChoice(kSearchTag);
    } else {
        pushNearby(m_searchLat.isEmpty() ? f(m_myLocation.latitude) : m_searchLat,
                   m_searchLon.isEmpty() ? f(m_myLocation.longitude) : m_searchLon);
        stakeDetailsViewOriginYY(screenHeight());
        mineDetailsViewOriginYY(screenHeight(), QString(), QString(), false);
    }
}

// ---- filter

void ChargingViewController::initChooseStakeType()
{
    const int W = Window::kWidth;
    m_isOpenType = false;
    // Built once; each later call only resets the title, arrow and list.
    if (!m_chooseBtn) {
        m_chooseBtn = new Button(this);
        m_chooseBtn->setObjectName(QStringLiteral("filterButton"));
        m_chooseBtn->setGeometry(W - 136, 25, 120, 30);
        m_chooseBtn->setCornerRadius(5);
        m_chooseBtn->setBorder(1, Qt::black);
        m_chooseBtn->setBackgroundColor(Qt::black);
        ViewAlpha::set(m_chooseBtn, 0.7);
        connect(m_chooseBtn, &QAbstractButton::clicked, this, [this] { changeImage(); });
        m_arrowsImgV = new ImageView(QStringLiteral("up"), m_chooseBtn);
        m_arrowsImgV->setGeometry(8, 5, 20, 20);
        m_arrowsImgV->setUserInteractionEnabled(true);
        connect(m_arrowsImgV, &ImageView::tapped, this, [this] { changeImage(); });
        m_titleLab = new QLabel(m_chooseBtn);
        m_titleLab->setGeometry(40, 5, m_chooseBtn->width() - 50, 20);
        m_titleLab->setFont(Font::system(14));
        m_titleLab->setAlignment(Qt::AlignCenter);
        m_titleLab->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        // Clicks pass through the title to the button underneath.
        m_titleLab->setAttribute(Qt::WA_TransparentForMouseEvents);

        m_tb = new TableView(TableView::Style::Plain, this);
        // Just under the button: 25 + 30 + 8 gives y 63, and 4 rows of 30 fill the 120 height.
        m_tb->setGeometry(m_chooseBtn->x(), m_chooseBtn->geometry().bottom() + 1 + 8, m_chooseBtn->width(), 120);
        m_tb->setRowHeight(30);
        m_tb->setScrollEnabled(false);
        m_tb->setSeparatorStyle(TableView::SeparatorStyle::None);
        m_tb->setTableFooterView(new QWidget);
        m_tb->setBackgroundColor(Qt::black);
        ViewAlpha::set(m_tb, ViewAlpha::of(m_chooseBtn));
        m_tb->setDataSource(this);
        m_tb->setDelegate(this);
    }
    m_titleLab->setText(QStringLiteral("全部"));
    m_arrowsImgV->setImage(QPixmap());
    m_arrowsImgV->setImageNamed(QStringLiteral("up"));
    m_chooseBtn->show();
    m_chooseBtn->raise();
    m_tb->hide();
    m_tb->raise();
}

void ChargingViewController::changeImage()
{
    // The state is read before the flag flips. When the 250 ms animation ends, a closed list opens
    // with the arrow turned 180 degrees, and an open one closes with the arrow upright.
    const bool open = m_isOpenType;
    QPointer<ImageView> arrow = m_arrowsImgV;
    QPointer<TableView> list = m_tb;
    Animations::animate(this, 250, [](qreal) {}, [arrow, list, open] {
        if (!arrow || !list)
            return;
        const QPixmap up = Images::named(QStringLiteral("up"));
        arrow->setImage(open ? up : up.transformed(QTransform().rotate(180)));
        list->setVisible(!open);
        if (!open)
            list->raise();
    });
    m_isOpenType = !m_isOpenType;
}

int ChargingViewController::numberOfRows(TableView *, int)
{
    return int(std::size(kFilterRows));
}

TableViewCell *ChargingViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<ChooseTypeCell *>(tableView->dequeueReusableCell(QStringLiteral("Cell")));
    if (!cell)
        cell = new ChooseTypeCell(QStringLiteral("Cell"));
    cell->iconView()->setImageNamed(QStringLiteral("My_stake"));
    cell->titleLabel()->setText(QString::fromUtf8(kFilterRows[indexPath.row].title));
    return cell;
}

void ChargingViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    const FilterRow &row = kFilterRows[indexPath.row];
    m_titleLab->setText(QString::fromUtf8(row.title));
    // Only measureModel is kept; chargeStatus goes only into the request below, so later reloads
    // filter by measureModel alone.
    m_measureModel = QString::fromLatin1(row.measureModel);
    const auto [one, second] = corners();
    const double zoom = m_mapView->zoomLevel();
    if (zoom >= 3 && zoom <= 12) {
        getPolymerizationDataWithPointOne(one, second, f(zoom), m_measureModel);
    } else if (zoom > 12) {
        KvSimpleManager *session = KvSimpleManager::sharedInstance();
        // When not logged in, the anonymous number is written into the shared session.
        if (!session->isLogin)
            session->consNo = AppConfig::anonymousConsNo();
        // Sent with an empty isAppointment and reqtype "02".
        getFilterStationList(session->consNo, m_measureModel, one, second, QStringLiteral(""),
                             QString::fromLatin1(row.chargeStatus), QStringLiteral("02"));
    }
    QPointer<ImageView> arrow = m_arrowsImgV;
    QPointer<TableView> list = m_tb;
    Animations::animate(this, 250, [](qreal) {}, [arrow, list] {
        if (arrow)
            arrow->setImageNamed(QStringLiteral("up"));
        if (list)
            list->hide();
    });
    // Reset at once; the list itself hides when the animation ends.
    m_isOpenType = false;
    stakeDetailsViewOriginYY(screenHeight());
    mineDetailsViewOriginYY(screenHeight(), QString(), QString(), false);
}

// ---- shake

void ChargingViewController::createUI()
{
    const int SW = Window::kWidth, SH = Window::kHeight;
    // A new picture on each call; the previous one is deleted below. Its height is 667 - 64 - 49 =
    // 554.
    auto *bg = new ImageView(QStringLiteral("背景"), this);
    bg->setObjectName(QStringLiteral("shakePicture"));
    bg->setGeometry(0, 0, SW, SH - 64 - 49);
    m_up = new ImageView(QStringLiteral("ҡһҡ_03"), bg);
    // Both halves are centered at x 125; the upper spans 160 to 237 and the lower 237 to 314,
    // meeting at 237.
    m_up->setGeometry((SW - 125) / 2, 160, 125, 77);
    m_down = new ImageView(QStringLiteral("ҡһҡ_06"), bg);
    m_down->setGeometry((SW - 125) / 2, 237, 125, 77);
    m_ima = new ImageView(QStringLiteral("个人中心2_03"), bg);
    m_ima->setGeometry((SW - 65) / 2, 199, 65, 44);
    m_ima->hide();
    bg->hide();
    if (m_bg)
        m_bg->deleteLater();
    m_bg = bg;
}

void ChargingViewController::setControlsHidden(bool hidden)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_trafficBtn, m_chooseBtn, m_sharkBtn, m_vemo, m_locationBtn})
        if (w)
            w->setVisible(!hidden);
    // The large legend is hidden along with the controls and shown whenever they come back.
    if (m_vemotu && hidden)
        m_vemotu->hide();
    else if (m_vemotu)
        m_vemotu->show();
}

void ChargingViewController::shakeBegins()
{
    Vibration::vibrate(4095);
    RxAudioTool::playMusic(QStringLiteral("shake_sound_male.mp3"));
    setControlsHidden(true);
    stakeDetailsViewOriginYY(screenHeight());
    if (m_tb)
        m_tb->hide();
    // A first-launch hint still up is closed.
    hiddenWindow();
    if (!m_bg)
        return;
    m_bg->show();
    m_bg->raise();
    QPointer<ImageView> up = m_up, down = m_down;
    // Over 400 ms the halves part by 44 each: the upper goes 160 to 116, the lower 237 to 281.
    const int upFrom = up->y(), downFrom = down->y();
    m_ima->show();
    Animations::animate(m_bg, 400, [up, down, upFrom, downFrom](qreal p) {
        if (up && down) {
            up->move(up->x(), int(upFrom - 44 * p));
            down->move(down->x(), int(downFrom + 44 * p));
        }
    });
}

void ChargingViewController::closeHalves(bool animated)
{
    if (!m_bg)
        return;
    QPointer<ImageView> up = m_up, down = m_down, ima = m_ima;
    // Closing moves each half back 44 from where it stands, so an open then a close restores the
    // start.
    const int upFrom = up->y(), downFrom = down->y();
    auto step = [up, down, upFrom, downFrom](qreal p) {
        if (up && down) {
            up->move(up->x(), int(upFrom + 44 * p));
            down->move(down->x(), int(downFrom - 44 * p));
        }
    };
    if (!animated) {
        // Snaps shut and hides the picture at once; the animated path leaves the picture up until
        // shake() hides it.
        step(1.0);
        ima->hide();
        m_bg->hide();
        return;
    }
    Animations::animate(m_bg, 400, step, [ima] {
        if (ima)
            ima->hide();
    });
}

// Motions are reported to the whole application; on a phone a shake goes to the page on screen, so the map takes
// only those that begin while it is the visible page of the selected tab.
void ChargingViewController::motionBegan(MotionType)
{
    // Only shakes that begin while this screen has fully appeared are taken.
    if (appearance() != Appearance::Appeared)
        return;
    m_motionOnMap = true;
    shakeBegins();
}

void ChargingViewController::motionEnded(MotionType type)
{
    // Only a shake's end counts; a cancelled motion snaps the picture shut but still requests a
    // station.
    if (type != MotionType::Shake || !m_motionOnMap)
        return;
    m_motionOnMap = false;
    closeHalves(true);
    shake();
}

void ChargingViewController::motionCancelled(MotionType)
{
    if (!m_motionOnMap)
        return;
    m_motionOnMap = false;
    closeHalves(false);
    shake();
}

void ChargingViewController::sharkButton()
{
    shakeBegins();
    // After 2 s the halves close, and shake() waits another 2 s, so the station is requested about
    // 4 s after the tap.
    Scheduler::instance()->after(2000, this, [this] {
        closeHalves(true);
        shake();
    });
}

void ChargingViewController::shake()
{
    // After 2 s the picture hides, the controls return, and a station near one's position is
    // requested; errors are ignored.
    Scheduler::instance()->after(2000, this, [this] {
        if (m_bg)
            m_bg->hide();
        setControlsHidden(false);
        m_manager->getStakeInfoBySharkItOffWithlatitude(
            f(m_myLocation.latitude), f(m_myLocation.longitude),
            [this](const QJsonObject &reply) { shakeReply(reply); }, [](const QString &) {});
    });
}

void ChargingViewController::shakeReply(const QJsonObject &reply)
{
    // "data" comes as one station or as a list of them; anything else finds nothing.
    const QJsonValue data = reply.value(QStringLiteral("data"));
    // Examples: {"data": {...}} uses that object, {"data": [{...}, ...]} uses the first item, and
    // {"data": []} finds nothing.
    QJsonObject station;
    if (data.isObject())
        station = data.toObject();
    else if (data.isArray() && !data.toArray().isEmpty() && data.toArray().first().isObject())
        station = data.toArray().first().toObject();
    const MapDataModel model = MapDataModel::initMapDataWithDictionary(station);
    // A reply without a station or its coordinates leaves the map and cards unchanged.
    if (station.isEmpty() || model.latitude.isEmpty() || model.longitude.isEmpty())
        return;
    selectStation(model);
    m_mapView->setCenterCoordinate(m_currentLocation, true);
}

// ---- notice line

void ChargingViewController::loadlabelcontens()
{
    // Characters in the second argument stay as they are, keeping the address's separators;
    // anything else outside the unreserved set, such as spaces or non-ASCII text, is
    // percent-encoded.
    const QString address = QString::fromLatin1(
        QUrl::toPercentEncoding(QStringLiteral("%1methodName=querySeverUpdateInfo&jsonString=%2")
                                    .arg(AppConfig::kAppInfoURL(), QString()),
                                "!*'();:@&=+$,/?#[]%"));
    HttpClient::shared()->get(
        address, {}, this,
        [this](HttpOperation *, const QJsonValue &value) {
            const QJsonObject reply = value.toObject();
            if (Json::integer(reply.value(QStringLiteral("result"))) != 1)
                return;
            const QJsonValue data = reply.value(QStringLiteral("data"));
            // data may be an array of items or a single item; any other kind ends here.
            if (!data.isArray() && !data.isObject())
                return;
            // Only the texts found make the line; other items add nothing.
            QJsonArray notice;
            for (const QJsonObject &item :
                data.isArray() ? Json::objects(data) : QList<QJsonObject> { data.toObject() }) {
                const QJsonValue content = item.value(QStringLiteral("updateContent"));
                if (content.isString())
                    notice << content;
            }
            m_returnString = Json::prettyString(notice);
            const QString shown = NoticeText::shownText(m_returnString);
            if (!m_loadlabel) {
                m_loadlabel = new MarqueeLabel(this);
                m_loadlabel->setObjectName(QStringLiteral("noticeLine"));
                // Created once, as wide as the screen is when the first notice arrives.
                m_loadlabel->setGeometry(0, -10, width(), 40);
            }
            ViewAlpha::set(m_loadlabel, 0.7);
            m_loadlabel->setFont(Font::system(14));
            m_loadlabel->setTextColor(Qt::red);
            m_loadlabel->setAlignment(Qt::AlignCenter);
            m_loadlabel->setText(shown);
            m_loadlabel->show();
            m_loadlabel->raise();
        },
        [](HttpOperation *, const HttpError &) {});
}

// ---- first-launch hint

void ChargingViewController::createNewWindow()
{
    Window *window = Window::instance();
    // Without a window no hint is shown, and a hint already up is not built twice.
    if (!window || m_window)
        return;
    const int SW = Window::kWidth, SH = Window::kHeight;
    auto *hint = new View(QRect(0, 0, SW, SH));
    hint->setObjectName(QStringLiteral("shakeHint"));
    hint->setBackgroundColor(QColor(60, 60, 60));
    ViewAlpha::set(hint, 0.85);
    auto *image = new ImageView(QStringLiteral("摇一摇提示也_07"), hint);
    image->setGeometry((SW - 208) / 2, (SH - 157) / 2, 208, 157);
    auto *close = new Button(hint);
    close->setObjectName(QStringLiteral("shakeHintClose"));
    close->setGeometry(SW - 44, 24, 25, 25);
    close->setImage(QStringLiteral("摇一摇提示也_03"));
    connect(close, &QAbstractButton::clicked, this, [this] { hiddenWindow(); });
    // Full-window with a hold, so the hint takes the window's keys and presses; the hold's action
    // closes it as the button does.
    window->addOverlay(hint, true, InputGate::Hold { [this] { hiddenWindow(); } });
    m_window = hint;
}

void ChargingViewController::hiddenWindow()
{
    if (!m_window)
        return;
    // Taken off the window's lists before being deleted.
    if (Window *window = Window::instance())
        window->removeOverlay(m_window);
    m_window->hide();
    m_window->deleteLater();
    // Reset so createNewWindow can build the hint again.
    m_window = nullptr;
}

void ChargingViewController::versionChecking()
{
    const QString versionCode =
        TqTools::shanreQueltInstance()->AccessToTheAppWithCFBundleString(QStringLiteral("CFBundleShortVersionString"));
    TqHttpRequest::getURLWithParams(
        HttpObject::versionCheckingWithAppVersionNum(QStringLiteral("1"), versionCode), this,
        [](HttpOperation *, const QJsonObject &reply) {
            const QString message = Json::text(reply.value(QLatin1String("message")));
            if (Json::text(reply.value(QLatin1String("result"))) != QLatin1String("1")) {
                TqTools::shanreQueltInstance()->showAlertViewTitle(message);
                return;
            }
            // Only a web address from the reply is handed to the system.
            const QUrl url(Json::text(reply.value(QLatin1String("appVersionUrl"))));
            QhAlertView::showAlertTitle(QString(), message, QStringLiteral("取消"), QStringLiteral("确定"),
                                        [url](int index) {
                                            const QString scheme = url.scheme().toLower();
                                            if (index == 1 && (scheme == QLatin1String("http") ||
                                                               scheme == QLatin1String("https")))
                                                SystemOpener::open(url);
                                        });
        },
        [](HttpOperation *, const HttpError &) {});
}

// ---- routes

bool ChargingViewController::calculateRouteTo(const Coordinate &end)
{
    TqTools *tools = TqTools::shanreQueltInstance();
    // Needs both the singleton's position strings and a navigation manager.
    if (tools->user_lat.isEmpty() || tools->user_lon.isEmpty() || !tools->naviManager) {
        PmMessageView::sharedInstance()->showMessage(QStringLiteral("正在获取您的位置，请稍后再试"), true);
        return false;
    }
    const Coordinate start{tools->user_lat.toDouble(), tools->user_lon.toDouble()};
    tools->startNavPoint = start;
    tools->endNavPoint = end;
    // Returns whatever the manager reports for the request.
    return tools->naviManager->calculateDriveRoute({start}, {end}, {}, 0);
}

void ChargingViewController::showMapChoice(int tag)
{
    ActionSheet *sheet = MapChoiceSheet::show(this, [this, tag](int index) { mapChoiceMade(tag, index); });
    sheet->setObjectName(tag == kShakeTag ? QStringLiteral("mapChoice1111") : QStringLiteral("mapChoice2222"));
}

void ChargingViewController::mapChoiceMade(int tag, int index)
{
    // Empty search strings give 0.0 for both coordinates.
    const Coordinate searched{m_searchLat.toDouble(), m_searchLon.toDouble()};
    if (index == MapChoiceSheet::InApp) {
        // Set by either locate path, real fix or fallback.
        if (!m_hasPosition) {
            PmMessageView::sharedInstance()->showMessage(QStringLiteral("正在获取您的位置，请稍后再试"), true);
            return;
        }
        m_startNavPoint = m_myLocation;
        m_endNavPoint = tag == kShakeTag ? m_currentLocation : searched;
        calculateRoute();
    } else if (index == MapChoiceSheet::SystemMap) {
        const Coordinate end = tag == kShakeTag ? m_currentLocation : searched;
        const QString name = tag == kShakeTag ? m_currentStakeName : m_searchName;
        // Hands destination and name to MapChoiceSheet for the chosen outside map.
        MapChoiceSheet::choose(index, end, name);
    }
}

void ChargingViewController::calculateRoute()
{
    m_naviManager->calculateDriveRoute({m_startNavPoint}, {m_endNavPoint}, {}, 0);
}

void ChargingViewController::routeReady(NaviManager *manager)
{
    m_synthesizer = SpeechSynthesizer::sharedSynthesizer();
    if (m_synthesizer)
        m_synthesizer->setDelegate(this);
    if (!m_naviViewController) {
        // Created once with the map view and stored in the singleton for other screens.
        m_naviViewController = new NaviViewController(m_mapView);
        m_naviViewController->setDelegate(this);
        TqTools::shanreQueltInstance()->naviViewController = m_naviViewController;
    }
    // Pins and delegate are cleared before navigation is presented.
    clearUI();
    manager->presentNaviViewController(m_naviViewController, true);
}

void ChargingViewController::didPresentNaviViewController(NaviManager *manager)
{
    manager->startGPSNavi();
}

void ChargingViewController::playNaviSound(NaviManager *, const QString &text, int soundType)
{
    // Ding sounds are not spoken, nor is anything when no synthesizer was obtained.
    if (soundType == NaviManager::kDingSound || !m_synthesizer)
        return;
    // Handed over in arrival order; the synthesizer queues a text while another is spoken.
    m_synthesizer->startSpeaking(text);
}

int ChargingViewController::isNaviSoundPlaying(NaviManager *)
{
    // Always reports that no sound is playing.
    return 0;
}

void ChargingViewController::closeButtonClicked(NaviViewController *)
{
    auto *alert = new AlertView(QStringLiteral("提示"), QStringLiteral("确定要关闭导航吗?"), QStringLiteral("取消"),
                                {QStringLiteral("确定")});
    connect(alert, &ButtonOverlay::clicked, this, [this](int index) {
        if (index != 1)
            return;
        // 200 ms after confirming: speech stops, the delegate is dropped, navigation stops and its
        // screen is dismissed.
        Scheduler::instance()->after(200, this, [this] {
            if (m_synthesizer) {
                m_synthesizer->stopSpeaking();
                m_synthesizer->setDelegate(nullptr);
            }
            m_synthesizer = nullptr;
            m_naviManager->stopNavi();
            m_naviManager->dismissNaviViewController(true);
        });
    });
    alert->show();
}

void ChargingViewController::moreButtonClicked(NaviViewController *controller)
{
    // Mode 1 becomes 0 and any other mode becomes 1.
    controller->setViewShowMode(controller->viewShowMode() != 1 ? 1 : 0);
}

void ChargingViewController::turnIndicatorTapped(NaviViewController *)
{
    m_naviManager->readNaviInfoManual();
}

void ChargingViewController::didDismissNaviViewController(NaviManager *)
{
    // Takes the map back and restores its controls and delegate, then returns to one's own
    // position, which reloads stations there.
    setupMapView();
    backMyLocationClick();
}
