/*
 * Declares the charging tab controller. It is the data source and delegate of its own table, the
 * delegate of the section headers, and the delegate of the scan page it pushes. The accessors hand
 * out the lists and flags by value, while the route fields and navi pointers are public state
 * written by viewWillAppear and actionSheetClicked.
 */
#pragma once

#include "charging/ScanChargeViewController.h"
#include "ui/TableView.h"
#include "charging/ChongdianHeardView.h"
#include "charging/ChongdianModel.h"
#include "charging/ChongdianMoneyModel.h"
#include "charging/QRViewControllerDelegate.h"
#include "map/Coordinate.h"
#include "map/NaviManager.h"
#include "map/NaviViewController.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"

#include <QPointer>

class Button;
class HttpOperation;
class KvRequestManager;

// The charging tab: recent stations and charge records in two collapsible sections, the purchase and scan buttons
// behind the login gate, and a route to a recent station.
class ChongdianViewController : public ViewController,
                                public TableViewDataSource,
                                public TableViewDelegate,
                                public ChongdianHeardViewDelegate,
                                public QRViewControllerDelegate {
    Q_OBJECT
public:
    explicit ChongdianViewController(QWidget *parent = nullptr);

    // Added to a station row index to form its route button's tag, and subtracted again in
    // actionSheetClicked.
    static constexpr int kRouteTagBase = 6400;

    void requestData();
    void requestMoneyData();
    void Click();
    void scanClick();
    void HasChongdian();
    void btnClick(Button *sender);
    void actionSheetClicked(int buttonIndex);
    // Nothing in the app calls it.
    void requestWithCodeString(const QString &code);

    // TableViewDataSource
    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    // TableViewDelegate
    int heightForHeader(TableView *tableView, int section) override;
    QWidget *viewForHeader(TableView *tableView, int section) override;
    int heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    int heightForFooter(TableView *tableView, int section) override;
    // ChongdianHeardViewDelegate
    void heardButtonClickWithHeader(ChongdianHeardView *header) override;
    // QRViewControllerDelegate
    bool answersQrCodeError() const override { return true; }
    // answersQrCodeError returns true while qrCodeError is empty, so scan errors are claimed here
    // and dropped.
    void qrCodeError(const QString &) override {}

    TableView *tableView() const { return _tableView; }
    // Returned by value, so callers cannot change the lists the table reads.
    QList<ChongdianModel> dataArray() const { return _dataArray; }
    QList<ChongdianMoneyModel> moneyArray() const { return _moneyArray; }
    bool isShow() const { return _isshow; }
    bool isDownShow() const { return _isdownShow; }
    ScanChargeViewController *qr() const { return _qr; }

    QPointer<NaviManager> naviManager;
    QPointer<NaviViewController> naviViewController;
    // Copied from TqTools on each appearance and overwritten by an in-app route choice.
    Coordinate startNavPoint, endNavPoint;
    // Coordinates and address of the last station chosen for a route, kept as strings and reused
    // when a later row is out of range.
    QString Latitude, Longitude, StakeAddr;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    Button *bigButton(const QString &title, const QString &name, int x, int width);

    KvRequestManager *_manager;
    // Holds only the most recent request; each fetch replaces it.
    QPointer<HttpOperation> _httpRequest;
    QPointer<TableView> _tableView;
    QPointer<Button> chongdian, scanChargeButton, hasChongdianButton;
    QList<ChongdianModel> _dataArray;
    QList<ChongdianMoneyModel> _moneyArray;
    // Both sections start collapsed.
    bool _isshow = false;
    bool _isdownShow = false;
    // Route-button tag of the last station whose sheet was opened, that is, its row plus
    // kRouteTagBase.
    int _count = 0;
    QPointer<ScanChargeViewController> _qr;
    // Mobile the lists were fetched for; empty when they were fetched for nobody.
    QString m_listsUser;
};
