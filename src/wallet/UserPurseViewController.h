#pragma once

#include "foundation/Money.h"
#include "foundation/Scheduler.h"
#include "net/HttpOperation.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"

#include <QJsonObject>
#include <QPointer>
#include <memory>

class Button;

class KvRequestManager;
class QLabel;
class TableView;
class TextField;
class View;

// The wallet: the balance and its top-up through Alipay.
class UserPurseViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    explicit UserPurseViewController(QWidget *parent = nullptr);
    ~UserPurseViewController() override;

    static inline const Money kCeiling = Money::yuan(5000); // the account holds at most 5000 yuan

    TableView *_tableView = nullptr;
    QLabel *_balanceLabel = nullptr;
    View *_accountView = nullptr;
    QLabel *hintLabel = nullptr;
    TextField *_writeTextField = nullptr;
    QList<Button *> _nsArray;

    void moneyClick(Button *sender);
    void writeClick(Button *sender);
    void starButtonClicked();
    void buyBtnDown();
    void paymentResult() { }

    // TableViewDataSource / TableViewDelegate
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    int heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    QWidget *makeHeader(int W);
    void readBalance();
    void readBalanceAfterPayment();
    void showBalance();
    void amountChanged();
    // From the token request until the payment is answered or a request fails: meanwhile the amount, its buttons and
    // the payment way change nothing and no other top-up starts.
    bool isToppingUp() const;
    void requestAlipayOrder(const Money &amount);
    void requestWeixinOrder(const Money &amount);
    void alipay();
    void wxPay();

    KvRequestManager *_manager = nullptr;
    QPointer<HttpOperation> _httpRequest;
    // The token or order request of the top-up under way.
    QPointer<HttpOperation> m_topUp;
    // Alive while the payment client holds the payment's completion.
    std::weak_ptr<bool> m_payment;
    const QStringList _dataArray { QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"),
        QStringLiteral("50") };
    const QStringList _payArray { QStringLiteral("Zintra支付"), QStringLiteral("支付宝支付") };
    const QStringList _picArray { QStringLiteral("zintra"), QStringLiteral("mine_btn_ic_alipay.png") };
    QStringList _selectImageArray { QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0") };
    bool _IsZintra = false;
    bool _IsAlipay = false;
    bool _IsWeixin = false;
    QJsonObject _dataDic;
    QJsonObject _weixinDic;
    Scheduler::TimerId m_pendingConfirm = 0;
};
