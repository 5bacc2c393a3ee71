#pragma once

#include "app/RequestInFlight.h"
#include "ui/ViewController.h"

#include <QPointer>

class Button;
class KvRequestManager;
class QLabel;
class TextField;
class TextView;

// "问题反馈": an opinion of up to 200 characters and one contact (mobile, QQ or e-mail), checked, sent, and the page
// closes at once; the reply's toast shows over whatever page is on screen by then.
class SuggestionViewController : public ViewController {
    Q_OBJECT
public:
    explicit SuggestionViewController(QWidget *parent = nullptr);

    static constexpr int kMaxOpinion = 200;
    enum Mark { Mobile = 200, QQ = 201, Email = 202 };

    void btcClick(Button *button);
    void clicksubmitButton();
    void textViewDidChange();
    bool shouldChangeText(int location, int length, const QString &replacement);

    QPointer<TextView> textV;
    QPointer<QLabel> placeLabel;
    QPointer<TextField> textF;
    QPointer<Button> rightButton;

protected:
    void viewDidLoad() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void createTextV();
    void createRight();
    void createUI();
    bool contactIsValid(const QString &contact) const;

    QPointer<Button> _selectButton;
    int _mark = Mobile;
    KvRequestManager *_manager = nullptr;
    RequestInFlight m_request;
};
