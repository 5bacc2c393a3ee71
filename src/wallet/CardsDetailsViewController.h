/*
 * Declares the card details page. The public values shu, cardStatus, balance, operTime and
 * cardAddr must be set before the view loads: viewDidLoad copies them into the labels once, and
 * later changes show nothing. The table and labels are created in viewDidLoad and are null until
 * then. The page serves its table as data source and delegate, and its cells through
 * CardsDetailscellDelegate. m_request guards the one transaction query, which the destructor
 * cancels.
 */
#pragma once

#include "net/HttpOperation.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"
#include "wallet/MyCarModel.h"
#include "wallet/MyCardsDetailscellTableViewCell.h"

#include <QPointer>

class Button;

class MarqueeLabel;
class QLabel;
class TableView;

// One bound card and its latest transactions; leads to the unbinding page.
class CardsDetailsViewController : public ViewController,
                                   public TableViewDataSource,
                                   public TableViewDelegate,
                                   public CardsDetailscellDelegate {
    Q_OBJECT
public:
    explicit CardsDetailsViewController(QWidget *parent = nullptr);
    ~CardsDetailsViewController() override;

    QString shu; // the card number
    QString cardStatus;
    Money balance;
    QString operTime;
    QString cardAddr;

    TableView *tabbleview = nullptr;
    QLabel *carsNm = nullptr;
    QLabel *cardStatuslabel = nullptr;
    QLabel *balancelabel = nullptr;
    QLabel *cardAddrlabel = nullptr;
    MarqueeLabel *operTimelabel = nullptr;
    QList<MyCarModel> dataArray;

    void RemoveCollect();
    void appCellDownload() override;

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    int heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    int heightForHeader(TableView *tableView, int section) override;
    int heightForFooter(TableView *tableView, int section) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void requestTransactions();
    QPointer<HttpOperation> m_request;
};
