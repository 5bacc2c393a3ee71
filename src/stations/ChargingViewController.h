/*
 * Declares the controller for the charging-station map screen. It is its own delegate for the map,
 * the navigation manager, the navigation view, the speech synthesizer, both detail cards and the
 * filter table. Station data comes in through three request methods: radius, cluster and filter
 * queries. It lands either in a station list shared with the pins, or in a cluster list paired
 * with a pin-to-index hash. Shake, notice, hint and navigation-view objects are held through
 * QPointer, so deleting them elsewhere leaves those fields null instead of dangling.
 */
#pragma once

#include "map/Coordinate.h"
#include "map/MapViewDelegate.h"
#include "map/NaviManagerDelegate.h"
#include "map/NaviViewControllerDelegate.h"
#include "speech/SpeechSynthesizerDelegate.h"
#include "stations/MapDataModel.h"
#include "stations/MineDetailsViewDelegate.h"
#include "stations/NaviObjects.h"
#include "stations/ObjectDetailsViewDelegate.h"
#include "stations/PolymerizationDataModel.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"
#include "map/NaviViewController.h"
#include "speech/SpeechSynthesizer.h"
#include "ui/ImageView.h"
#include "map/MapAnnotation.h"

#include <QHash>
#include <functional>
#include <memory>
#include <optional>
#include <QJsonObject>
#include <QPointer>

// Pointers and references to these types need only declarations, which keeps the header light.
class Button;
class ImageView;
class KvRequestManager;
class LocationManager;
class MapAnnotation;
class MapView;
class MarqueeLabel;
class MineDetailsView;
class NaviManager;
class NaviViewController;
class ObjectDetailsView;
class QLabel;
class SpeechSynthesizer;
class TableView;
class View;
// An enum class with no stated underlying type defaults to int, which is what allows this forward
// declaration.
enum class MotionType;

// The first tab: the stations around the user on a map, clusters when zoomed out, the filter, the two cards,
// shake-to-find, the notice line, and the one navigation manager every screen routes through.
class ChargingViewController : public ViewController,
                               public MapViewDelegate,
                               public NaviManagerDelegate,
                               public NaviViewControllerDelegate,
                               public SpeechSynthesizerDelegate,
                               public ObjectDetailsViewDelegate,
                               public MineDetailsViewDelegate,
                               public TableViewDataSource,
                               public TableViewDelegate {
    Q_OBJECT
public:
    // Asks the backend for a newer version; nothing in the app calls it.
    void versionChecking();
    // Follows the QWidget convention: the parent may be null, and the widget is then top-level.
    explicit ChargingViewController(QWidget *parent = nullptr);
    ~ChargingViewController() override;

    // Inline static (C++17), so every translation unit shares one definition with no out-of-line
    // copy.
    static inline const Coordinate kFallback{39.917735, 116.397057};

    // Asks the shared navigation manager for a driving route from the shared position to end. Refused, with a
    // toast, while no position is known yet. What other screens call to navigate to a station.
    static bool calculateRouteTo(const Coordinate &end);

    // Every argument is a QString, including numeric ones such as radius, page and pageSize.
    void getDataWithLatitude(const QString &latitude, const QString &longitude, const QString &radius,
                             const QString &page, const QString &pageSize, const QString &measureModel);
    void getPolymerizationDataWithPointOne(const QString &pointOne, const QString &pointSecond,
                                           const QString &hierarchy, const QString &measureModel);
    void getFilterStationList(const QString &consNo, const QString &measureModel, const QString &pointOne,
                              const QString &pointSecond, const QString &isAppointment, const QString &chargeStatus,
                              const QString &reqtype);
    void addPointAnnotationWithList(const MapDataModel &model);
    void addPolymerizationAnnotationWithList(const PolymerizationDataModel &model);
    // Replaces the stations and their pins with these records, in one batch.
    void showStations(QList<MapDataModel> records);
    MapAnnotation *polymerizationAnnotationFor(const PolymerizationDataModel &model, int index);
    void setupMapView();
    void mapControls();
    void clearUI();
    void backMyLocationClick();
    void trafficClick();
    void nearbyClick();
    void searchClick();
    void stakeDetailsViewOriginYY(qreal y);
    void mineDetailsViewOriginYY(qreal y, const QString &address, const QString &city, bool navBtnShow);
    void changeImage();
    void sharkButton();
    void calculateRoute();

    // These accessors hand out the stored pointers as they are; before the widgets are built they
    // return the nullptr defaults.
    MapView *mapView() const { return m_mapView; }
    ObjectDetailsView *stakeDetailsView() const { return m_stakeDetailsView; }
    MineDetailsView *mineDetailsView() const { return m_mineDetailsView; }
    NaviManager *naviManager() const { return m_naviManager; }
    NaviViewController *naviViewController() const { return m_naviViewController; }
    // Named differently from its field: it returns m_loadlabel.
    MarqueeLabel *noticeLabel() const { return m_loadlabel; }
    // Defined out of line and returns a list by value, although the field is a shared pointer to a
    // const list.
    QList<MapDataModel> stations() const;
    QList<PolymerizationDataModel> clusters() const { return m_clusters; }
    QString measureModel() const { return m_measureModel; }
    bool isTouchStake() const { return m_touchStake; }
    Coordinate myLocation() const { return m_myLocation; }
    // The QPointer converts to a raw pointer, which is null once the shake view has been deleted.
    View *shakePicture() const { return m_bg; }
    // Needs no explicit reset: deleting the hint window nulls m_window, so this turns false on its
    // own.
    bool isHintShown() const { return m_window != nullptr; }
    // The pin image for a station's class and state.
    static QString imageNameFor(const QString &isthird, const QString &chargeStatus);

    // MapViewDelegate
    void regionWillChange(MapView *mapView, bool animated) override;
    // Region changes decide between station pins and cluster pins; they pair with
    // regionWillChange.
    void regionDidChange(MapView *mapView, bool animated) override;
    MapAnnotationView *viewForAnnotation(MapView *mapView, MapAnnotation *annotation) override;
    void didSelectAnnotationView(MapView *mapView, MapAnnotationView *view) override;
    void didUpdateUserLocation(MapView *mapView, const Coordinate &location) override;
    void didFailToLocateUser(MapView *mapView, const QString &error) override;

    // NaviManagerDelegate
    void routeReady(NaviManager *manager) override;
    void didPresentNaviViewController(NaviManager *manager) override;
    void didDismissNaviViewController(NaviManager *manager) override;
    void playNaviSound(NaviManager *manager, const QString &text, int soundType) override;
    // Returns an int rather than a bool, as the navigation manager's delegate interface requires.
    int isNaviSoundPlaying(NaviManager *manager) override;

    // NaviViewControllerDelegate
    void closeButtonClicked(NaviViewController *controller) override;
    void moreButtonClicked(NaviViewController *controller) override;
    void turnIndicatorTapped(NaviViewController *controller) override;

    // Callbacks from the two detail cards, each passing a state string.
    void didSelectStartClickState(const QString &state) override;
    void mineDetailsViewNearClick(const QString &state) override;

    // Data source and delegate for the filter table; m_tb is the only TableView this class holds.
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // The press position is kept in m_pressPos for later comparison in the event handling.
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // How the station list replies are read: by the screen's reader.
    std::function<std::optional<MapDataModel::ListReply>(const QByteArray &)> stationListReading() const;
    int screenHeight() const;
    void setBarItems();
    void touchesBegan();
    void initChooseStakeType();
    void createUI();
    void loadlabelcontens();
    void createNewWindow();
    void hiddenWindow();
    void motionBegan(MotionType type);
    void motionEnded(MotionType type);
    void motionCancelled(MotionType type);
    void shakeBegins();
    void closeHalves(bool animated);
    void shake();
    void shakeReply(const QJsonObject &reply);
    void setControlsHidden(bool hidden);
    void showMapChoice(int tag);
    void mapChoiceMade(int tag, int index);
    void clearStations();
    // Returns two strings, the same form the cluster and filter queries take for their point
    // arguments.
    QPair<QString, QString> corners() const;
    void selectStation(const MapDataModel &model);
    void showPlaceholderPin();
    void pushNearby(const QString &lat, const QString &lon);
    // Builds a NaviObjects value from the controller's current state; it is const and changes
    // nothing.
    NaviObjects naviObjects() const;

    MapView *m_mapView = nullptr;
    LocationManager *m_location = nullptr;
    KvRequestManager *m_manager = nullptr;
    // Shared with the pins.
    std::shared_ptr<const QList<MapDataModel>> m_stations;
    // Station list replies are read with one reader, its buffers kept between them.
    std::shared_ptr<MapDataModel::ListReader> m_listReader = std::make_shared<MapDataModel::ListReader>();
    // Cluster records in their received order; m_clusterOf maps each cluster pin to an int in this
    // list.
    QList<PolymerizationDataModel> m_clusters;
    // Keyed by annotation address, so a lookup needs the same pin object that was inserted.
    QHash<const MapAnnotation *, int> m_clusterOf;
    QString m_measureModel;
    // Starts at 20.0 until the map reports its region.
    double m_zoomLevel = 20.0;
    // Lets the first location update be handled differently from later ones.
    bool m_firstLocate = true;
    // Tracks whether any position is known; the route request is refused without one.
    bool m_hasPosition = false;
    bool m_touchStake = false;
    Coordinate m_myLocation;
    Coordinate m_currentLocation;
    QString m_currentStakeName, m_currentKilometes;
    MapDataModel m_model;
    // QPointer requires a QObject, so MapAnnotation derives from one; the pointer nulls itself
    // when the pin is deleted.
    QPointer<MapAnnotation> m_nearPointAnnotation;
    // Corner coordinates of a map region, stored as a pair.
    Coordinate m_startBottomLeft, m_startTopRight;
    QString m_searchLat, m_searchLon, m_searchName, m_searchCityArea;
    bool m_isTraffic = false;
    Button *m_locationBtn = nullptr;
    Button *m_trafficBtn = nullptr;
    Button *m_sharkBtn = nullptr;
    ImageView *m_vemo = nullptr;
    Button *m_vemotu = nullptr;
    ObjectDetailsView *m_stakeDetailsView = nullptr;
    MineDetailsView *m_mineDetailsView = nullptr;
    // A counter of selections; it starts at zero.
    int m_selectCount = 0;
    QPoint m_pressPos;

    // filter
    bool m_isOpenType = false;
    Button *m_chooseBtn = nullptr;
    ImageView *m_arrowsImgV = nullptr;
    QLabel *m_titleLab = nullptr;
    TableView *m_tb = nullptr;

    // shake and notice
    QPointer<View> m_bg;
    // Guarded pointers for the shake picture parts, all of which null themselves if deleted.
    QPointer<ImageView> m_up, m_down, m_ima;
    // A motion began while the map was on screen; only its end or cancel makes a request.
    bool m_motionOnMap = false;
    // Raw pointer, unlike the other notice and hint widgets; noticeLabel() exposes it.
    MarqueeLabel *m_loadlabel = nullptr;
    QString m_returnString;
    // Its liveness alone drives isHintShown().
    QPointer<QWidget> m_window;

    // navigation
    NaviManager *m_naviManager = nullptr;
    // Guarded, because the navigation view is presented and dismissed and may be deleted outside
    // this class.
    QPointer<NaviViewController> m_naviViewController;
    // The endpoints of the route most recently requested.
    Coordinate m_startNavPoint, m_endNavPoint;
    // Guarded like the navigation view, so a deleted synthesizer reads as null here.
    QPointer<SpeechSynthesizer> m_synthesizer;
};
