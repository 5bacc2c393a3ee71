#pragma once

#include "app/RequestInFlight.h"
#include "stations/MapDataModel.h"
#include "stations/PileBadges.h"
#include "ui/View.h"

#include <QJsonObject>
#include <QPair>
#include <functional>

class Button;
class MarqueeLabel;
class QLabel;
class StationDetailsTitleViewDelegate;

// The header of station details: pile counts, distance, fee, hours, parking, address, the favourite star, the
// route and error-report buttons. The star keeps its own favourite requests, one at a time.
class StationDetailsTitleView : public View {
    Q_OBJECT
public:
    StationDetailsTitleView(const QRect &frame, const MapDataModel &modelData, QWidget *parent = nullptr);

    void stationDetailsTitleWithKilometes(const QString &kilometes);

    // The favourite star.
    void collection();
    void stationcollect();
    void cancelID();
    void comecancelID();

    // The address of a hand-built favourite request: the base address, the method and its members as compact
    // JSON text in the given order, percent-escaped as UTF-8.
    static QString collectAddress(const QString &methodName, const QList<QPair<QString, QString>> &members);
    static QString escapedAddress(const QString &methodName, const QString &json);

    MapDataModel modelData;
    StationDetailsTitleViewDelegate *delegate = nullptr;
    bool isshoucang = false;
    QString comeshoucang;

    // The count badges and their placing.
    PileBadges badges;
    QLabel *markFastLab, *stakeFastLab, *markSlowLab, *stakeSlowLab, *stakeKmLab, *stakePriceLab, *timeLab, *parkLab;
    MarqueeLabel *stakeAddrLab;
    Button *collectButton, *startBtn, *correctionBtn;

private:
    void startBtnClick();
    void correctionButton();
    void remove(const QString &idList);
    // Sends nothing while the star's request is out.
    void send(const QString &address, std::function<void(const QJsonObject &reply)> done,
              std::function<void()> failed = {});

    RequestInFlight m_star;
};
