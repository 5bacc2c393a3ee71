#pragma once

#include "account/CityChooseViewDelegate.h"
#include "account/SexChooseViewControllerDelegate.h"
#include "account/WriteNameViewControllerDelegate.h"
#include "app/RequestInFlight.h"
#include "ui/ViewController.h"

#include <QImage>
#include <QPointer>

class ActionSheet;
class Button;
class CityChooseView;
class ImageView;
class KvRequestManager;
class MarqueeLabel;
class QLabel;
class SexChooseView;
class View;
class WriteNameView;

// "个人信息": the head image, nickname, sex and address of the logged-in user, edited on the page and saved together;
// the masked mobile number with the way to change it; logout.
class PersonalCenterViewController : public ViewController,
                                     public WriteNameViewControllerDelegate,
                                     public SexChooseViewControllerDelegate,
                                     public CityChooseViewDelegate {
    Q_OBJECT
public:
    explicit PersonalCenterViewController(QWidget *parent = nullptr);

    static constexpr QSize kHeadSize { 75, 75 };

    Button *headPhoto = nullptr;
    ImageView *headImage = nullptr; // what headPhoto shows
    Button *nameButton = nullptr;
    Button *sexButton = nullptr;
    // The address: a plain label until an address is shown, then a scrolling one.
    QPointer<QWidget> cityChoose;
    View *addstress = nullptr;
    QLabel *accountLabel = nullptr;
    Button *changeMobile = nullptr;
    Button *outLogin = nullptr;
    QPointer<MarqueeLabel> label;
    QPointer<WriteNameView> _writeName;
    QPointer<SexChooseView> _sexChoose;
    QPointer<CityChooseView> _citiChoose;
    QPointer<ActionSheet> changeTXSheet;

    // The mobile number with its 4th to 7th characters shown as "****".
    static QString maskedMobile(const QString &mobile);
    static QString getheadPath();
    static QImage scallImage(const QImage &image, const QSize &size);
    // The address as shown.
    QString addressText() const;

    void subrightClick();
    void leftClick();
    void click();
    void nameClick();
    void sexClick();
    void cityChooseClick();
    void outLoginClick();
    void mobileChange();

    void cellSelcteWithStr(const QString &str) override;
    void ButtonSelcteWithStr(const QString &str) override;
    void addrSelcteWithStr(const QString &str) override;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createNavItem();
    void createUI();
    void actionSheetClicked(int buttonIndex);
    void saveImage(const QImage &image);
    void showAddress(const QString &text, const QColor &color);
    void sendUpdate(const QString &userImageStr);

    KvRequestManager *_manager;
    RequestInFlight m_request;
};
