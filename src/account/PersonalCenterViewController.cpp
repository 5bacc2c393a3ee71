/*
 * Shows and edits the logged-in user's profile. The page is built at construction and filled from
 * the shared session. Each value row opens a shared pop-up, and that pop-up's delegate callback
 * writes the choice back into the row. A new head photo goes through an action sheet and the image
 * picker, and is stored and read back on the photo thread before it replaces the shown image.
 * Submitting encodes the shown head image off the main thread and sends it with the address,
 * nickname and sex exactly as displayed, so the rows themselves hold the form's state.
 */
#include "account/PersonalCenterViewController.h"

#include "account/AccountForm.h"
#include "account/AccountLogout.h"
#include "account/CityChooseView.h"
#include "account/LoginViewController.h"
#include "account/MobileChangeViewController.h"
#include "account/PhotoUpload.h"
#include "account/SexChooseView.h"
#include "account/WriteNameView.h"
#include "app/KvRequestManager.h"
#include "app/KvSimpleManager.h"
#include "app/PmMessageView.h"
#include "app/QhAlertView.h"
#include "device/ImagePicker.h"
#include "foundation/Documents.h"
#include "foundation/Json.h"
#include "foundation/Scheduler.h"
#include "foundation/UserDefaults.h"
#include "ui/ActionSheet.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/ImageLoader.h"
#include "ui/ImageView.h"
#include "ui/MarqueeLabel.h"
#include "ui/NavigationController.h"
#include "ui/View.h"
#include "ui/Window.h"

#include <QLabel>
#include <QMouseEvent>
#include <QUrl>

namespace {
// Shown in any empty field; subrightClick refuses to submit while the address, nickname or sex
// still reads exactly this text.
const QString kUnset = QStringLiteral("未设置");
// Named image used as the head placeholder, both set up front and passed to the loader as its
// fallback.
const QString kHeadPlaceholder = QStringLiteral("头像100");

void toast(const QString &text)
{
    PmMessageView::sharedInstance()->showMessage(text, true);
}

// One white row with its title on the left.
View *row(QWidget *parent, int y, int height, const QString &title)
{
    // The title label is centred vertically: a 70-tall row puts it at y 25, a 44-tall row at y 12.
    View *row = AccountForm::panel(parent, QRect(0, y, Window::kWidth, height));
    auto *label = new QLabel(title, row);
    label->setGeometry(15, (height - 20) / 2, 100, 20);
    label->setFont(Font::system(15));
    return row;
}

// A right-aligned grey value for a 44-tall row: x 120 with width kWidth - 135 ends 15 points from
// the right edge, matching the title's left margin.
Button *valueButton(QWidget *parent, const QString &objectName)
{
    auto *button = new Button(parent);
    button->setObjectName(objectName);
    button->setGeometry(120, 0, Window::kWidth - 135, 44);
    button->setTitleFont(Font::system(15));
    button->setTitleColor(QColor(0x66, 0x66, 0x66));
    button->setContentHorizontalAlignment(Qt::AlignRight);
    return button;
}
} // namespace

PersonalCenterViewController::PersonalCenterViewController(QWidget *parent)
    : ViewController(parent)
    , _manager(new KvRequestManager(this))
{
    // Loads the view at construction rather than on first display.
    loadViewIfNeeded();
}

QString PersonalCenterViewController::maskedMobile(const QString &mobile)
{
    // A shorter number hides whatever follows its third character.
    if (mobile.size() <= 3)
        return mobile;
    // For example "13812345678" becomes "138****5678"; a 5-character "12345" has only two
    // characters after the third, both replaced, giving "123****".
    return QString(mobile).replace(3, 4, QStringLiteral("****"));
}

QString PersonalCenterViewController::getheadPath()
{
    // The single head-image file in the documents folder; saveImage writes it and reads it back.
    return Documents::filePath(QStringLiteral("headImage.png"));
}

QImage PersonalCenterViewController::scallImage(const QImage &image, const QSize &size)
{
    return PhotoUpload::scallImage(image, size);
}

void PersonalCenterViewController::viewDidLoad()
{
    setBackgroundColor(QColor(0xEF, 0xEF, 0xF4));
    // createUI must run before the fields below are filled, since it makes every widget they set.
    createNavItem();
    createUI();
    KvSimpleManager *session = KvSimpleManager::sharedInstance();
    // The placeholder is set first, so a logged-out user, or a load still running, shows it.
    headImage->setImageNamed(kHeadPlaceholder);
    if (session->isLogin)
        ImageLoader::shared()->load(QUrl(session->userImageUrl), headImage, kHeadPlaceholder);

    if (!session->consName.isEmpty()) {
        nameButton->setTitle(session->consName);
        // The session's nameText follows the shown nickname; cellSelcteWithStr keeps it in step
        // when a new name is picked.
        session->nameText = session->consName;
    } else {
        nameButton->setTitle(kUnset);
    }
    sexButton->setTitle(session->consSex.isEmpty() ? kUnset : session->consSex);
    if (!session->addr.isEmpty()) {
        // A stored address replaces the plain label with a black marquee; without one, cityChoose
        // still holds the plain label made in createUI, so the cast below succeeds.
        showAddress(session->addr, Qt::black);
    } else {
        qobject_cast<QLabel *>(cityChoose.data())->setText(kUnset);
    }
    accountLabel->setText(maskedMobile(session->mobile));
}

void PersonalCenterViewController::createNavItem()
{
    setTitle(QStringLiteral("个人信息"));
    auto *right = new Button(QStringLiteral("提交"));
    right->setTitleFont(Font::system(16));
    right->setTitleColor(Qt::white);
    right->setGeometry(280, 0, 33, 33);
    // Submit validates and sends the whole form; the back button only pops, dropping any unsent
    // edits.
    connect(right, &Button::clicked, this, &PersonalCenterViewController::subrightClick);
    navigationItem()->setRightBarButtonItem(right);
    navigationItem()->setLeftBarButtonItem(
        BarButton::withImage(QStringLiteral("top_btn_ic_back.png"), QSize(23, 23), [this] { leftClick(); }));
}

void PersonalCenterViewController::createUI()
{
    const int w = Window::kWidth;
    // Rows are stacked by fixed y: the 70-tall head row ends at 80, and each 44-tall row starts
    // one point after the last, leaving a one-point line of background between them; the account
    // row starts 11 points lower.
    View *head = row(this, 10, 70, QStringLiteral("头像"));
    headPhoto = new Button(head);
    headPhoto->setObjectName(QStringLiteral("headPhoto"));
    // A 46-point square with radius 23 is a circle, 15 points from the right edge and centred in
    // the 70-tall row (12 + 46 + 12).
    headPhoto->setGeometry(w - 61, 12, 46, 46);
    headPhoto->setCornerRadius(23);
    headImage = AccountForm::imageOn(headPhoto);
    headImage->setCornerRadius(23);
    // Tapping the photo opens the take-or-pick action sheet.
    connect(headPhoto, &Button::clicked, this, &PersonalCenterViewController::click);

    View *name = row(this, 81, 44, QStringLiteral("昵称"));
    nameButton = valueButton(name, QStringLiteral("nameButton"));
    connect(nameButton, &Button::clicked, this, &PersonalCenterViewController::nameClick);
    View *sex = row(this, 126, 44, QStringLiteral("性别"));
    sexButton = valueButton(sex, QStringLiteral("sexButton"));
    connect(sexButton, &Button::clicked, this, &PersonalCenterViewController::sexClick);

    // The address row is a plain view, not a button, so taps reach it through eventFilter.
    addstress = row(this, 171, 44, QStringLiteral("地址"));
    addstress->setObjectName(QStringLiteral("addstress"));
    auto *address = new QLabel(addstress);
    address->setObjectName(QStringLiteral("cityChoose"));
    address->setGeometry(w - 165, 12, 150, 20);
    address->setFont(Font::system(15));
    address->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    address->setStyleSheet(QStringLiteral("color:#666666;"));
    // cityChoose starts as this plain label; showAddress later swaps it for a MarqueeLabel at the
    // same x.
    cityChoose = address;
    addstress->installEventFilter(this);

    View *account = row(this, 226, 44, QStringLiteral("账号"));
    accountLabel = new QLabel(account);
    accountLabel->setObjectName(QStringLiteral("accountLabel"));
    accountLabel->setGeometry(70, 12, 180, 20);
    accountLabel->setFont(Font::system(15));
    changeMobile = AccountForm::codeButton(account, QRect(w - 95, 8, 80, 28), QStringLiteral("更换手机号"),
        QColor(0x42, 0xE1, 0x42), QStringLiteral("changeMobile"));
    // The green button pushes the mobile change page with the current number.
    connect(changeMobile, &Button::clicked, this, &PersonalCenterViewController::mobileChange);

    outLogin = AccountForm::confirmButton(
        this, QRect(15, 300, w - 30, 44), QStringLiteral("退出登录"), QStringLiteral("outLogin"));
    outLogin->setBackgroundColor(QColor(0xE0, 0x53, 0x3D));
    connect(outLogin, &Button::clicked, this, &PersonalCenterViewController::outLoginClick);
}

bool PersonalCenterViewController::eventFilter(QObject *watched, QEvent *event)
{
    // A tap anywhere on the address row opens the address pop-up.
    if (watched == addstress) {
        // The press is swallowed so the row sees a matching release; the pop-up opens on release,
        // and only inside the row, so a press dragged off the row and released outside does
        // nothing.
        if (event->type() == QEvent::MouseButtonPress)
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            if (addstress->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
                cityChooseClick();
            return true;
        }
    }
    // Other objects and events go on to the base class.
    return ViewController::eventFilter(watched, event);
}

QString PersonalCenterViewController::addressText() const
{
    // Reads whichever label currently holds the address; with no label the result is empty, which
    // subrightClick does not treat as unset.
    if (auto *marquee = qobject_cast<MarqueeLabel *>(cityChoose.data()))
        return marquee->text();
    if (auto *plain = qobject_cast<QLabel *>(cityChoose.data()))
        return plain->text();
    return {};
}

void PersonalCenterViewController::showAddress(const QString &text, const QColor &color)
{
    // The new marquee keeps the old label's x; with no label yet it uses the same x that createUI
    // gives the plain one.
    const int x = cityChoose ? cityChoose->x() : Window::kWidth - 165;
    // The old label, plain or marquee, is destroyed and the QPointer clears; the marquee sits at y
    // 10 where the plain label sat at 12.
    delete cityChoose.data();
    label = new MarqueeLabel(addstress);
    label->setObjectName(QStringLiteral("cityChoose"));
    label->setGeometry(x, 10, 150, 20);
    label->setFont(Font::system(15));
    label->setAlignment(Qt::AlignRight);
    label->setTextColor(color);
    label->setText(text);
    label->show();
    cityChoose = label.data();
    // The session's addText always holds the last address shown, whether it came from the session
    // or from the pop-up.
    KvSimpleManager::sharedInstance()->addText = text;
}

void PersonalCenterViewController::leftClick()
{
    if (NavigationController *nav = navigationController())
        nav->popViewController(true);
}

void PersonalCenterViewController::nameClick()
{
    // Each pop-up is fetched through its get-instance call and made to report to this page before
    // it is shown over it.
    _writeName = WriteNameView::getInstanceWrite();
    _writeName->delegate = this;
    _writeName->showOver(this);
}

void PersonalCenterViewController::cellSelcteWithStr(const QString &str)
{
    // The picked nickname is shown and mirrored to the session's nameText.
    nameButton->setTitle(str);
    KvSimpleManager::sharedInstance()->nameText = str;
}

void PersonalCenterViewController::sexClick()
{
    _sexChoose = SexChooseView::getInstance();
    _sexChoose->delegate = this;
    _sexChoose->showOver(this);
}

void PersonalCenterViewController::ButtonSelcteWithStr(const QString &str)
{
    // Only the button title changes; the sex reaches the server through subrightClick, which reads
    // it back from here.
    sexButton->setTitle(str);
}

void PersonalCenterViewController::cityChooseClick()
{
    _citiChoose = CityChooseView::getInstanceAddr();
    _citiChoose->delegate = this;
    _citiChoose->showOver(this);
}

void PersonalCenterViewController::addrSelcteWithStr(const QString &str)
{
    // A picked address shows in blue, a stored one in black.
    showAddress(str, QColor(0x1B, 0x7A, 0xFE));
}

void PersonalCenterViewController::click()
{
    // A new sheet is made on each tap: index 0 is the camera and 1 the photo library, while the
    // cancel button's index is neither.
    changeTXSheet = new ActionSheet(
        QString(), QStringLiteral("取消"), QString(), { QStringLiteral("拍照上传"), QStringLiteral("从手机相册选择") });
    connect(changeTXSheet, &ButtonOverlay::clicked, this, &PersonalCenterViewController::actionSheetClicked);
    changeTXSheet->show();
}

void PersonalCenterViewController::actionSheetClicked(int buttonIndex)
{
    if (buttonIndex != 0 && buttonIndex != 1)
        return;
    const auto source = buttonIndex == 0 ? ImagePicker::SourceType::Camera : ImagePicker::SourceType::PhotoLibrary;
    ImagePicker::shared()->present(this, source, true, [this](const std::optional<ImagePicker::Info> &info) {
        // A missing result or a pick that is not an image does nothing; only the edited image is
        // used.
        if (!info || info->mediaType != ImagePicker::kMediaTypeImage)
            return;
        const QImage edited = info->editedImage;
        // The picker takes its time to go away; the image is stored after it.
        Scheduler::instance()->after(500, this, [this, edited] { saveImage(edited); });
    });
}

void PersonalCenterViewController::saveImage(const QImage &image)
{
    // Stored at 75 by 75 without encoding; the result comes back on this page, and not at all if
    // the page has gone.
    PhotoUpload::saveImage(image, getheadPath(), kHeadSize, false, this, [this](const PhotoUpload::Saved &saved) {
        if (!saved.ok()) {
            toast(PhotoUpload::kSaveFailed);
            return;
        }
        // Any remote head load still running is cancelled, so it cannot overwrite the photo just
        // picked.
        ImageLoader::shared()->cancel(headImage);
        headImage->setImage(QPixmap::fromImage(saved.image));
    });
}

void PersonalCenterViewController::subrightClick()
{
    // While an update is out, further presses are ignored.
    if (m_request.isOut())
        return;
    if (addressText() == kUnset || nameButton->currentTitle() == kUnset || sexButton->currentTitle() == kUnset) {
        toast(QStringLiteral("请把信息填写完整"));
        return;
    }
    // The shown head image is encoded on the photo thread at 75 by 75; sendUpdate runs only if the
    // page still exists by then.
    PhotoUpload::encodeLater(
        headImage->image().toImage(), kHeadSize, this, [this](const QString &encoded) { sendUpdate(encoded); });
}

void PersonalCenterViewController::sendUpdate(const QString &userImageStr)
{
    // Presses that came while the image was encoded reach here too: only the first one sends.
    m_request.send([&] {
        // All four values are read from the widgets at send time, so edits made while the image
        // was encoded are included.
        return _manager->updateUserInfoWithAddress(
            addressText(), nameButton->currentTitle(), sexButton->currentTitle(), userImageStr,
            [this](const QJsonValue &result) {
                // Only a result of 1 counts as success; any other result, and any failure, is
                // silent and the page stays open.
                if (Json::integer(result) != 1)
                    return;
                toast(QStringLiteral("修改成功"));
                if (NavigationController *nav = navigationController())
                    nav->popViewController(true);
            },
            [](const QString &) {});
    });
}

void PersonalCenterViewController::mobileChange()
{
    auto *page = new MobileChangeViewController;
    // The change page gets the full, unmasked number from the session.
    page->oldMobilStr = KvSimpleManager::sharedInstance()->mobile;
    if (NavigationController *nav = navigationController())
        nav->pushViewController(page, true);
    else
        delete page;
}

void PersonalCenterViewController::outLoginClick()
{
    if (!KvSimpleManager::sharedInstance()->isLogin) {
        // Button 1 is "确定"; the QPointer guard skips the push if the page was destroyed while the
        // alert was up.
        QhAlertView::showAlertTitle(QStringLiteral("您还未登录是否登录"), QString(), QStringLiteral("取消"),
            QStringLiteral("确定"), [self = QPointer(this)](int index) {
                if (index != 1 || !self)
                    return;
                if (NavigationController *nav = self->navigationController())
                    nav->pushViewController(new LoginViewController, true);
            });
        return;
    }
    QhAlertView::showAlertTitle(QStringLiteral("温馨提示"), QStringLiteral("是否退出"), QStringLiteral("取消"),
        QStringLiteral("确定"), [self = QPointer(this)](int index) {
            if (index != 1 || !self)
                return;
            // Logging out clears the stored login flag and the account, then returns to the root
            // page.
            UserDefaults::standard()->set(QStringLiteral("islogin"), QStringLiteral("0"));
            AccountLogout::clearAccount();
            if (NavigationController *nav = self->navigationController())
                nav->popToRootViewController(true);
        });
}
