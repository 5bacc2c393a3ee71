#pragma once

#include "app/RequestInFlight.h"
#include "ui/ViewController.h"

#include <QImage>
#include <QJsonObject>
#include <QPointer>

class Button;
class ImageView;
class KvRequestManager;
class QLabel;
class TextField;

// "实名认证": the name and number on the identity card and a photo of each side, submitted for the operator's
// review; the page shows the review's state from the session and the backend's record.
class SetRealNameViewController : public ViewController {
    Q_OBJECT
public:
    explicit SetRealNameViewController(QWidget *parent = nullptr);

    static constexpr QSize kPhotoSize { 120, 120 };

    TextField *nameTextField = nullptr;
    TextField *IDCard = nullptr;
    Button *picfrontBbutton = nullptr;
    Button *picBackButton = nullptr;
    Button *submitButton = nullptr;
    ImageView *waitImageView = nullptr;
    ImageView *ResultImageView = nullptr;
    QLabel *remarks = nullptr;
    QLabel *label = nullptr;
    // The photos the two buttons show.
    ImageView *frontImage = nullptr;
    ImageView *backImage = nullptr;

    int _num = 0;
    bool ischoose = false;
    bool ischoose2 = false;
    QString baseStringFont;
    QString baseStringBack;

    void submitButtonClick();
    void buttonClick();
    void buttonClick2();
    void leftClick();
    static QString getheadPath();

protected:
    void viewDidLoad() override;

private:
    void createUI();
    void showSourceSheet();
    void actionSheetClicked(int buttonIndex);
    void imagePicked(const QImage &edited, int num);
    void saveImage(const QImage &image, int num);
    void hiddenButton();
    void appearButton();
    void setFormEnabled(bool enabled);
    // The status line slides to (x, y).
    void moveLabel(int x, int y);
    void loadRecordPhotos();
    void requestInquiry();
    void inquiryReply(const QJsonObject &reply);
    void requestData();
    void submissionReply(const QJsonObject &reply);

    KvRequestManager *_manager;
    RequestInFlight m_request;
};
