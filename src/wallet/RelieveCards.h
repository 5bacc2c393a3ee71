#pragma once

#include "app/RequestInFlight.h"
#include "ui/ViewController.h"

class Button;

class QLabel;
class TextField;

// Removing a card from the account with the card's password.
class RelieveCards : public ViewController {
    Q_OBJECT
public:
    explicit RelieveCards(QWidget *parent = nullptr);

    QLabel *_ChuanCards = nullptr;
    TextField *CardsPassword = nullptr;
    Button *Removed = nullptr;

    void sendRequest();
    void ClickRemove();

    // The request address: the card password escaped here and then, with the rest, once more.
    static QString removeAddress(const QString &mobile, const QString &cardPwd, const QString &cardNo);

protected:
    void viewDidLoad() override;

private:
    RequestInFlight m_request;
};
