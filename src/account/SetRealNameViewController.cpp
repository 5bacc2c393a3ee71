/*
 * Runs the identity verification page. createUI builds the three-step strip, the name and number
 * fields, two photo buttons, submit and a status label. viewDidLoad then shapes them from the
 * session's isRealname and verifyStatus and, unless isRealname is "-1", fetches the backend's
 * record for inquiryReply to apply. A photo is picked through an action sheet, the image picker, a
 * delay and PhotoUpload, which gives each side its encoded text. submitButtonClick validates and
 * requestData sends both encodings; an accepted reply locks the form.
 */
#include "account/SetRealNameViewController.h"

#include "account/AccountForm.h"
#include "account/PhotoUpload.h"
#include "app/KvRequestManager.h"
#include "app/KvSimpleManager.h"
#include "app/PmMessageView.h"
#include "device/ImagePicker.h"
#include "foundation/Documents.h"
#include "foundation/Json.h"
#include "foundation/Scheduler.h"
#include "ui/ActionSheet.h"
#include "ui/Animations.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/ImageLoader.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/TextField.h"
#include "ui/View.h"
#include "ui/Window.h"

#include <QJsonArray>
#include <QLabel>
#include <QUrl>

namespace {
// Toasted when a request to the backend fails.
const QString kFault = QStringLiteral("连接已断开，请检查手机网络");
// Each photo view shows its placeholder until a photo is picked or loaded. loadRecordPhotos also
// passes the placeholders to ImageLoader.
const QString kFrontPlaceholder = QStringLiteral("pic_01");
const QString kBackPlaceholder = QStringLiteral("pic2_02");

void toast(const QString &text)
{
    PmMessageView::sharedInstance()->showMessage(text, true);
}

QLabel *formLabel(QWidget *parent, const QRect &frame, const QString &text, int size)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(frame);
    label->setFont(Font::system(size));
    return label;
}
} // namespace

SetRealNameViewController::SetRealNameViewController(QWidget *parent)
    : ViewController(parent)
    , _manager(new KvRequestManager(this))
{
    setHidesBottomBarWhenPushed(true);
}

QString SetRealNameViewController::getheadPath()
{
    // Both sides, front and back, are given this same path.
    return Documents::filePath(QStringLiteral("IDCard.png"));
}

void SetRealNameViewController::viewDidLoad()
{
    setTitle(QStringLiteral("实名认证"));
    setBackgroundColor(QColor(0xEF, 0xEF, 0xF4));
    navigationItem()->setLeftBarButtonItem(
        BarButton::withImage(QStringLiteral("top_btn_ic_back.png"), QSize(23, 23), [this] { leftClick(); }));
    createUI();

    KvSimpleManager *session = KvSimpleManager::sharedInstance();
    // inquiryReply applies the backend's record on top of the state set below.
    if (session->isRealname != QLatin1String("-1"))
        requestInquiry();
    // No photo counts as picked on load. A submit therefore needs both photos picked again, even
    // when the record's photos are shown.
    ischoose = false;
    ischoose2 = false;
    // For "1", the steps show as reached, the form is locked and submit is hidden, with the status
    // label slid to its place. For "-1", the form is open. Any other value, such as "0", keeps the
    // createUI defaults until the inquiry reply arrives.
    if (session->isRealname == QLatin1String("1")) {
        waitImageView->setImageNamed(QStringLiteral("set_real_step02en"));
        ResultImageView->setImageNamed(QStringLiteral("set_real_step03en"));
        hiddenButton();
        setFormEnabled(false);
        moveLabel(submitButton->x(), submitButton->y());
    } else if (session->isRealname == QLatin1String("-1")) {
        waitImageView->setImageNamed(QStringLiteral("set_real_step02un"));
        ResultImageView->setImageNamed(QStringLiteral("set_real_step03un"));
        appearButton();
        setFormEnabled(true);
    }
    // This runs after the isRealname branches, so for status "03" its waiting-step image wins.
    if (session->verifyStatus == QLatin1String("03")) {
        toast(session->verifyRemark);
        waitImageView->setImageNamed(QStringLiteral("set_real_step02un"));
    }
}

void SetRealNameViewController::createUI()
{
    const int w = Window::kWidth;
    // The three steps: submitted, under review, result.
    View *steps = AccountForm::panel(this, QRect(0, 0, w, 60));
    auto *first = new ImageView(QStringLiteral("set_real_step01"), steps);
    first->setGeometry(15, 10, 105, 40);
    waitImageView = new ImageView(QStringLiteral("set_real_step02un"), steps);
    waitImageView->setObjectName(QStringLiteral("waitImageView"));
    waitImageView->setGeometry(135, 10, 105, 40);
    ResultImageView = new ImageView(QStringLiteral("set_real_step03un"), steps);
    ResultImageView->setObjectName(QStringLiteral("ResultImageView"));
    ResultImageView->setGeometry(255, 10, 105, 40);

    View *panel = AccountForm::panel(this, QRect(0, 70, w, 89));
    formLabel(panel, QRect(15, 0, 70, 44), QStringLiteral("真实姓名"), 15);
    formLabel(panel, QRect(15, 45, 70, 44), QStringLiteral("身份证号"), 15);
    nameTextField = AccountForm::field(
        panel, QRect(95, 0, w - 110, 44), QStringLiteral("请输入身份证上的姓名"), QStringLiteral("nameTextField"));
    IDCard = AccountForm::field(
        panel, QRect(95, 45, w - 110, 44), QStringLiteral("请输入身份证号码"), QStringLiteral("IDCard"));
    // The separator fills y 44, and the second row starts just below it at 45.
    AccountForm::separator(panel, QRect(15, 44, w - 15, 1));

    formLabel(this, QRect(15, 169, 200, 20), QStringLiteral("上传身份证照片"), 14);
    picfrontBbutton = new Button(this);
    picfrontBbutton->setObjectName(QStringLiteral("picfrontBbutton"));
    picfrontBbutton->setGeometry(15, 195, 165, 110);
    picBackButton = new Button(this);
    picBackButton->setObjectName(QStringLiteral("picBackButton"));
    picBackButton->setGeometry(195, 195, 165, 110);
    frontImage = AccountForm::imageOn(picfrontBbutton);
    frontImage->setImageNamed(kFrontPlaceholder);
    backImage = AccountForm::imageOn(picBackButton);
    backImage->setImageNamed(kBackPlaceholder);
    connect(picfrontBbutton, &Button::clicked, this, &SetRealNameViewController::buttonClick);
    connect(picBackButton, &Button::clicked, this, &SetRealNameViewController::buttonClick2);

    remarks = formLabel(this, QRect(15, 312, w - 30, 36),
        QStringLiteral("请上传清晰完整的身份证正反面照片，资料仅用于实名认证审核。"), 11);
    remarks->setWordWrap(true);
    remarks->setStyleSheet(QStringLiteral("color:#999999;"));

    submitButton = AccountForm::confirmButton(
        this, QRect(15, 360, w - 30, 44), QStringLiteral("提交"), QStringLiteral("submitButton"));
    connect(submitButton, &Button::clicked, this, &SetRealNameViewController::submitButtonClick);

    label = new QLabel(this);
    label->setObjectName(QStringLiteral("statusLabel"));
    // The label starts 50 below submit. moveLabel slides it into submit's place when submit is
    // hidden, and back again.
    label->setGeometry(16, submitButton->y() + 50, w - 32, 50);
    label->setFont(Font::system(10));
    label->setWordWrap(true);
}

void SetRealNameViewController::leftClick()
{
    if (NavigationController *nav = navigationController())
        nav->popViewController(true);
}

void SetRealNameViewController::hiddenButton()
{
    submitButton->hide();
    remarks->hide();
}

void SetRealNameViewController::appearButton()
{
    submitButton->show();
    remarks->show();
}

void SetRealNameViewController::setFormEnabled(bool enabled)
{
    // Locks or opens both photo buttons and both fields together. Submit is handled separately by
    // hiddenButton and appearButton.
    for (QWidget *w : std::initializer_list<QWidget *> { picfrontBbutton, picBackButton, nameTextField, IDCard })
        w->setEnabled(enabled);
}

void SetRealNameViewController::moveLabel(int x, int y)
{
    const QPoint from = label->pos();
    const QPoint to(x, y);
    label->resize(Window::kWidth - 32, 50);
    // t runs from 0 to 1 between the two points. With submit at y 360, the label goes from 410 to
    // 360 and sits at 385 halfway.
    Animations::animate(label, 100, [this, from, to](qreal t) { label->move(from + (to - from) * t); });
}

void SetRealNameViewController::loadRecordPhotos()
{
    KvSimpleManager *session = KvSimpleManager::sharedInstance();
    // Loads both of the record's photo URLs from the session into the two image views.
    ImageLoader::shared()->load(QUrl(session->imageBack), backImage, kBackPlaceholder);
    ImageLoader::shared()->load(QUrl(session->imageFront), frontImage, kFrontPlaceholder);
}

void SetRealNameViewController::requestInquiry()
{
    _manager->getqueryAuthenticationInfoWithmobile(
        KvSimpleManager::sharedInstance()->mobile, [this](const QJsonObject &reply) { inquiryReply(reply); },
        [](const QString &) { toast(kFault); });
}

void SetRealNameViewController::inquiryReply(const QJsonObject &reply)
{
    // The result is compared here as the text "1", while submissionReply reads it as an integer.
    if (Json::text(reply.value(QLatin1String("result"))) != QLatin1String("1"))
        return;
    const QJsonValue data = reply.value(QLatin1String("data"));
    KvSimpleManager *session = KvSimpleManager::sharedInstance();
    // The record, or the first one when it comes in a list.
    const QJsonArray list = Json::array(data);
    // A list passes its first record, and an empty list passes a null value.
    session->setInquiryInfo(
        data.isArray() ? Json::object(list.isEmpty() ? QJsonValue() : list.first()) : Json::object(data));
    const QString m = session->verifyManualStatus;
    const QString s = session->verifyStatus;
    // A state matches when either the manual status or the automatic status equals it.
    auto either = [&](const char *state) { return m == QLatin1String(state) || s == QLatin1String(state); };

    // The three checks are not exclusive. With the manual status "03" and the status "02", the
    // "03" block runs and then the "02" block, which replaces the label text.
    if (either("01")) {
        setFormEnabled(false);
        hiddenButton();
        waitImageView->setImageNamed(QStringLiteral("set_real_step02en"));
        moveLabel(submitButton->x(), submitButton->y());
        label->setText(session->verifyRemark);
        loadRecordPhotos();
    }
    // The fields are filled from the record on every accepted reply, whatever the status.
    nameTextField->setText(session->contactName);
    IDCard->setText(session->certNo);
    if (either("03")) {
        moveLabel(16, submitButton->y() + 50);
        appearButton();
        submitButton->setEnabled(true);
        setFormEnabled(true);
        waitImageView->setImageNamed(QStringLiteral("set_real_step02un"));
        label->setText(QStringLiteral("认证失败：%1").arg(session->verifyRemark));
        label->setStyleSheet(QStringLiteral("color:#FF0000;"));
        loadRecordPhotos();
    }
    if (either("02")) {
        hiddenButton();
        nameTextField->setEnabled(false);
        IDCard->setEnabled(false);
        // Sets the session's isRealname to "1", so the next load of this page takes viewDidLoad's
        // locked branch.
        session->isRealname = QStringLiteral("1");
        nameTextField->setText(session->contactName);
        IDCard->setText(session->certNo);
        label->setText(session->verifyRemark.isEmpty() ? QStringLiteral("审核说明：恭喜你通过实名认证审核")
                                                       : QStringLiteral("审核说明：%1").arg(session->verifyRemark));
        loadRecordPhotos();
    }
}

void SetRealNameViewController::buttonClick()
{
    // Records which side the next picked photo is for: 1 for the front, 2 for the back.
    _num = 1;
    showSourceSheet();
}

void SetRealNameViewController::buttonClick2()
{
    _num = 2;
    showSourceSheet();
}

void SetRealNameViewController::showSourceSheet()
{
    auto *sheet = new ActionSheet(
        QString(), QStringLiteral("取消"), QString(), { QStringLiteral("从手机相册上传"), QStringLiteral("拍照上传") });
    connect(sheet, &ButtonOverlay::clicked, this, &SetRealNameViewController::actionSheetClicked);
    sheet->show();
}

void SetRealNameViewController::actionSheetClicked(int buttonIndex)
{
    // Index 0 opens the photo library and index 1 the camera. Any other index is ignored.
    if (buttonIndex != 0 && buttonIndex != 1)
        return;
    const auto source = buttonIndex == 0 ? ImagePicker::SourceType::PhotoLibrary : ImagePicker::SourceType::Camera;
    // The side is copied now, so the picker's result goes to the side chosen when the sheet was
    // answered.
    const int num = _num;
    ImagePicker::shared()->present(this, source, true, [this, num](const std::optional<ImagePicker::Info> &info) {
        // An empty result, or one that is not an image, is dropped.
        if (info && info->mediaType == ImagePicker::kMediaTypeImage)
            imagePicked(info->editedImage, num);
    });
}

void SetRealNameViewController::imagePicked(const QImage &edited, int num)
{
    // The picker takes its time to go away; the photo is stored after it.
    Scheduler::instance()->after(500, this, [this, edited, num] { saveImage(edited, num); });
}

void SetRealNameViewController::saveImage(const QImage &image, int num)
{
    PhotoUpload::saveImage(image, getheadPath(), kPhotoSize, true, this, [this, num](const PhotoUpload::Saved &saved) {
        // Nothing counts as picked that could not be stored: an empty photo is never submitted.
        if (!saved.ok()) {
            toast(PhotoUpload::kSaveFailed);
            return;
        }
        // num 1 targets the front view, and any other value the back.
        ImageView *target = num == 1 ? frontImage : backImage;
        // Cancels the ImageLoader's work for this view before the picked photo is set on it.
        ImageLoader::shared()->cancel(target);
        target->setImage(QPixmap::fromImage(saved.image));
        if (num == 1) {
            ischoose = true;
            baseStringFont = saved.encoded;
        } else {
            ischoose2 = true;
            baseStringBack = saved.encoded;
        }
    });
}

void SetRealNameViewController::submitButtonClick()
{
    // Taps are ignored while a submission is outstanding.
    if (m_request.isOut())
        return;
    KvSimpleManager *session = KvSimpleManager::sharedInstance();
    const QString name = nameTextField->text();
    const QString number = IDCard->text();
    QString refusal;
    // The first failing check gives the message, in this order: empty name, non-Chinese name, more
    // than 30 characters, empty number, invalid number, missing photos. For example, a name of 31
    // Chinese characters gets the 30-character message.
    if (name.isEmpty())
        refusal = QStringLiteral("真实姓名不能为空");
    else if (!session->validateChinessWord(name))
        refusal = QStringLiteral("请输入汉字");
    else if (name.size() > 30)
        refusal = QStringLiteral("最多可以输入30个汉字");
    else if (number.isEmpty())
        refusal = QStringLiteral("身份证号码不能为空");
    else if (!KvSimpleManager::validateIdentityCard(number))
        refusal = QStringLiteral("请输入正确的身份证号码");
    else if (!ischoose || !ischoose2)
        refusal = QStringLiteral("请添加身份证图片");
    if (!refusal.isEmpty()) {
        toast(refusal);
        return;
    }
    // A request is sent only when isRealname is "0" with status "03", or when isRealname is "-1".
    // In any other state, such as "1", a valid form sends nothing.
    const bool refused = session->isRealname == QLatin1String("0") && session->verifyStatus == QLatin1String("03");
    if (refused || session->isRealname == QLatin1String("-1"))
        requestData();
}

void SetRealNameViewController::requestData()
{
    // The mobile number comes from the session and the fields are read at the moment of sending,
    // together with both stored encodings.
    m_request.send([this] {
        return _manager->getAddUserNameAuthenticationWithmobile(
            KvSimpleManager::sharedInstance()->mobile, nameTextField->text(), IDCard->text(), QStringLiteral("01"),
            baseStringFont, baseStringBack, [this](const QJsonObject &reply) { submissionReply(reply); },
            [](const QString &) { toast(kFault); });
    });
}

void SetRealNameViewController::submissionReply(const QJsonObject &reply)
{
    // Only an accepted submission is under review; a refused one leaves the form open to try again.
    if (Json::integer(reply.value(QLatin1String("result"))) != 1) {
        toast(Json::text(reply.value(QLatin1String("message"))));
        return;
    }
    toast(QStringLiteral("提交成功"));
    KvSimpleManager *session = KvSimpleManager::sharedInstance();
    // The session now reads as submitted, so viewDidLoad's "-1" branch no longer applies on the
    // next visit.
    session->verifyStatus = QStringLiteral("01");
    session->isRealname = QStringLiteral("0");
    // Both photo buttons stop taking taps: the front one through WA_TransparentForMouseEvents, the
    // back one by being disabled.
    picfrontBbutton->setAttribute(Qt::WA_TransparentForMouseEvents);
    picBackButton->setEnabled(false);
    nameTextField->setEnabled(false);
    IDCard->setEnabled(false);
    hiddenButton();
    waitImageView->setImageNamed(QStringLiteral("set_real_step02en"));
}
