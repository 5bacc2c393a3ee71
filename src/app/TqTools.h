#pragma once

#include "app/MyNavgation.h"
#include "map/Coordinate.h"
#include "map/NaviManager.h"
#include "map/NaviViewController.h"
#include "net/HttpClient.h"
#include "ui/ProgressHud.h"

#include <QFont>
#include <QJsonObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>

class ViewController;

// What screens share outside the session: position, the searched place, the one navigation manager,
// the request-parameter dictionary, and small helpers.
class TqTools {
public:
    static TqTools *shanreQueltInstance();

    QString user_lat, user_lon, user_Address, user_CityArea;
    bool isSearch = false;
    QString search_selectLat, search_selectLon, search_selectName, search_selectCityArea;
    QPointer<NaviManager> naviManager;
    QPointer<NaviViewController> naviViewController;
    Coordinate startNavPoint, endNavPoint;
    // Keys are never removed: every request sent from it carries all keys written so far.
    HttpClient::Parameters dataDictionary;
    QPointer<MyNavgation> myNav;
    QPointer<ProgressHud> submitHud;
    // Declared with the rest; nothing uses them.
    QString self_lat, self_lon;
    bool locationTyp = false;

    using Action = std::function<void()>;
    void NavgationBackImage(ViewController *controller);
    void NavigationCustomLeft(ViewController *controller, const QString &title, const QString &imageNamed, Action action);
    void NavigationCustomRight(ViewController *controller, const QString &title, const QString &imageNamed, Action action);
    void NavgationCustomRightTwoItem(ViewController *controller, const QString &oneImage, Action one,
                                     const QString &twoImage, Action two);

    // A text-only HUD shown for the given seconds.
    void submitViewController(ViewController *controller, const QString &info, double endTime);
    // A system alert titled with the text and one button "确定".
    void showAlertViewTitle(const QString &title);
    // The height the text needs in the system font of that size within the width; no text gives 0.
    qreal TheAdaptive(const QString &text, int fontSize, qreal width) const;
    QString dictionaryToJson(const QJsonObject &dictionary) const;
    QString getKilometersWithOneLat(const QString &oneLat, const QString &oneLon, const QString &twoLat,
                                    const QString &twoLon) const;
    QString AccessToTheAppWithCFBundleString(const QString &key);

    // Helpers no screen calls.
    std::optional<QJsonValue> dictionaryWithJsonString(const QString &json) const;
    QString stringWithData(const QJsonValue &value) const;
    QVariantMap myCustomLabel() const;
    QString getApplicationName() const;
    QString getApplicationScheme() const;

private:
    TqTools() = default;
    MyNavgation *navigationOf(ViewController *controller);
    QString m_bundleValue;
};
