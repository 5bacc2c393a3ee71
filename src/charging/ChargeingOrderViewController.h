#pragma once

#include "charging/WritePwdView.h"
#include "foundation/Scheduler.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/TextField.h"
#include "ui/ViewController.h"

#include <QJsonObject>
#include <QPointer>
#include <QStringList>
#include <memory>

class Button;
class HttpOperation;
class KvRequestManager;
class ProgressHud;
class TableView;

// "预购充电码": a charge code of 10, 20, 30 or 50 yuan, or of a typed amount up to 500, paid through Alipay or from
// the balance with the pay password.
class ChargeingOrderViewController : public ViewController,
                                     public TableViewDataSource,
                                     public TableViewDelegate,
                                     public WritePwdViewDelegate {
    Q_OBJECT
public:
    explicit ChargeingOrderViewController(QWidget *parent = nullptr);
    ~ChargeingOrderViewController() override;

    static constexpr int kAmountTagBase = 100;
    static constexpr int kDebounceMs = 200;

    void createNavBarItem();
    void createUI();
    void setUpSelectImageData();
    void moneyClick(Button *sender);
    void showtextFiledContents();
    bool textFieldShouldChangeCharacters(int location, int length, const QString &replacement);
    void starButtonClicked();
    void todoSomething();
    void buyBtnDown();
    void cellSelcteWithStr(const QString &text) override;
    void alipay();
    // Called by nothing in the app.
    void writeMoneyClick(Button *sender);
    bool validateNumber(const QString &text) const;
    void leftClick();
    void rightClick();

    // TableViewDataSource
    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    // TableViewDelegate
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

    TextField *writeTextField() const { return _writeTextField; }
    WritePwdView *writePwd() const { return _writePwd; }
    QString number() const { return m_number; }
    QStringList selectImageArray;

protected:
    void viewDidLoad() override;

private:
    void tokenReply(const QJsonObject &reply);
    void orderReply(const QJsonObject &reply);
    void hideHud();
    // From the token request until the payment or the purchase from the balance is answered, a request fails or the
    // pay-password popup is cancelled: meanwhile the amount, its buttons and the payment way change nothing and no
    // other purchase starts.
    bool isBuying() const;
    // The pay-password popup over the page.
    void showPayPassword();
    void chooseRow(int row);

    KvRequestManager *_manager;
    QPointer<HttpOperation> _httpRequest;
    QJsonObject _dataDic;
    QString m_number;
    // The amount buyBtnDown checked, as the order carries it.
    QString m_amount;
    QPointer<TextField> _writeTextField;
    QStringList _dataArray { QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("50") };
    QList<Button *> _nsArray;
    QStringList _payArray;
    QStringList _picArray;
    bool _IsZintra = false;
    bool _IsAlipay = false;
    bool _Balance = false;
    QPointer<WritePwdView> _writePwd;
    // Alive while the payment client holds the payment's completion.
    std::weak_ptr<bool> m_payment;
    QPointer<TableView> _tableView;
    QPointer<View> m_header;
    QPointer<QWidget> m_hint;
    QPointer<ProgressHud> m_hud;
    QPointer<Scheduler> m_scheduler;
    Scheduler::TimerId m_pending = 0;
};
