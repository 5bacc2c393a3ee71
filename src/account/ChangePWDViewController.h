#pragma once

#include "app/RequestInFlight.h"
#include "ui/ViewController.h"

#include <QJsonObject>
#include <QStringList>

class KvRequestManager;
class TextField;

// "修改密码": a logged-in user changes the login password; a change the backend accepts logs the user out.
class ChangePWDViewController : public ViewController {
    Q_OBJECT
public:
    explicit ChangePWDViewController(QWidget *parent = nullptr);

    QStringList _dataArray;
    TextField *_textField = nullptr;
    TextField *_textFieldNew = nullptr;
    TextField *_textFieldConfirm = nullptr;

    void click();
    void leftClick();

protected:
    void viewDidLoad() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void createNavItem();
    void createUI();
    // The checks against the stored password; the keychain answers asynchronously.
    void check(const QString &storedPassword);
    void changeReply(const QJsonObject &reply);

    KvRequestManager *_manager = nullptr;
    RequestInFlight m_request;
};
