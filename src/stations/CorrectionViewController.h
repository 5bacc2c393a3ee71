/*
 * Declares the station error-report screen. The creator fills the public station strings before
 * the push, and viewDidLoad copies them into the form, so values set after that are not shown. The
 * field pointers stay null until viewDidLoad builds the form, and the public action methods use
 * them, so those methods must not be called before then.
 */
#pragma once

#include "app/RequestInFlight.h"
#include "foundation/Scheduler.h"
#include "ui/ViewController.h"

#include <QPointer>

class Button;
class KvRequestManager;
class MarqueeLabel;
class QLabel;
class TextField;
class TextView;
class View;

// The error report on a station's data: the station's values in editable fields, the contact, and a remark.
class CorrectionViewController : public ViewController {
    Q_OBJECT
public:
    explicit CorrectionViewController(QWidget *parent = nullptr);

    // Set by the creator before the push.
    QString stakeName, stakePointAddr, alternatingNum, directNum, parkingPlace, parkingFee, openTime;

    void selectButton();
    void buttonClick(int tag);
    void submitButton();
    void createRequestData();
    bool isSelect() const { return m_isSelect; }

    // The form's fields.
    TextView *addressTextField = nullptr, *conectNameTextField = nullptr, *markTextView = nullptr;
    TextField *jiaoliuTextField = nullptr, *zhiliuTextField = nullptr, *parkMoneyTextField = nullptr,
              *openTimeTextField = nullptr, *conectTypeTextField = nullptr;
    QLabel *parkPlaceLable = nullptr, *stakeAddrLabel = nullptr, *zhiliuLable = nullptr;
    Button *submitButtonView = nullptr, *selectButtonView = nullptr, *selectButtonDown = nullptr,
           *arrowButton = nullptr;
    View *totalParkView = nullptr;
    MarqueeLabel *stationNameLabel() const { return m_label; }

protected:
    void viewDidLoad() override;

private:
    void createLeft();
    void buildForm();
    void createUI();
    void ceateSelectButton();

    KvRequestManager *m_manager = nullptr;
    MarqueeLabel *m_label = nullptr;
    QLabel *m_placeLabel = nullptr;
    // Guarded because the old popup is freed with deleteLater; the pointer turns null once the
    // popup is gone.
    QPointer<View> m_view;
    bool m_isSelect = false;
    // 0 means no report is waiting on the timer.
    Scheduler::TimerId m_pending = 0;
    RequestInFlight m_request;
};
