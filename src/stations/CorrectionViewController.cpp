/*
 * Builds and sends an error report on a charging station's data. viewDidLoad runs createLeft,
 * buildForm and createUI in that order. buildForm lays out white rows at fixed positions and their
 * fields, and createUI then fills those fields from the public values set before the push and from
 * the shared session, so it must come second. The parking choice is a two-button popup that
 * selectButton opens and hides. submitButton checks the required fields and waits 200 ms before
 * createRequestData sends the report through m_manager; an accepted reply closes the screen.
 */
#include "stations/CorrectionViewController.h"

#include "app/KvRequestManager.h"
#include "app/KvSimpleManager.h"
#include "app/PmColor.h"
#include "app/PmMessageView.h"
#include "foundation/Json.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/ImageView.h"
#include "ui/MarqueeLabel.h"
#include "ui/NavigationController.h"
#include "ui/TextField.h"
#include "ui/TextView.h"
#include "ui/Window.h"

#include <QJsonArray>
#include <QLabel>

namespace {
const QColor kBackground(0xEF, 0xEF, 0xF4);

void toast(const QString &text)
{
    PmMessageView::sharedInstance()->showMessage(text, true);
}

QLabel *caption(QWidget *parent, const QRect &frame, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(frame);
    l->setFont(Font::system(14));
    return l;
}

// A full-width white strip at height y; the gaps left between strips show the grey background as
// separators.
View *row(QWidget *parent, int y, int height)
{
    auto *v = new View(QRect(0, y, Window::kWidth, height), parent);
    v->setBackgroundColor(Qt::white);
    return v;
}

TextField *lineField(QWidget *parent, const QRect &frame, const QString &objectName)
{
    auto *f = new TextField(parent);
    f->setObjectName(objectName);
    f->setGeometry(frame);
    f->setFont(Font::system(14));
    f->setFrame(false);
    return f;
}

TextView *areaField(QWidget *parent, const QRect &frame, const QString &objectName)
{
    auto *t = new TextView(parent);
    t->setObjectName(objectName);
    t->setGeometry(frame);
    t->setFont(Font::system(14));
    t->setFrameShape(QFrame::NoFrame);
    return t;
}
} // namespace

CorrectionViewController::CorrectionViewController(QWidget *parent)
    : ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

void CorrectionViewController::viewDidLoad()
{
    setTitle(QStringLiteral("我要纠错"));
    setBackgroundColor(kBackground);
    m_manager = new KvRequestManager(this);
    createLeft();
    buildForm();
    createUI();
}

void CorrectionViewController::createLeft()
{
    navigationItem()->setLeftBarButtonItem(
        BarButton::withImage(QStringLiteral("top_btn_ic_back.png"), QSize(23, 23), [this] {
            if (NavigationController *nav = navigationController())
                nav->popViewController(true);
        }));
}

// The form's layout: one white row a field, captions on the left.
void CorrectionViewController::buildForm()
{
    const int W = Window::kWidth;
    // The station-name row stays empty. createUI later puts the name label over it as a sibling,
    // and since the label is made later, it is drawn on top.
    View *name = row(this, 0, 50);
    Q_UNUSED(name);

    View *address = row(this, 55, 60);
    stakeAddrLabel = caption(address, QRect(15, 0, 70, 60), QStringLiteral("地址"));
    addressTextField = areaField(address, QRect(90, 5, W - 105, 50), QStringLiteral("addressTextField"));

    View *piles = row(this, 116, 40);
    caption(piles, QRect(15, 0, 90, 40), QStringLiteral("交流桩数量"));
    jiaoliuTextField = lineField(piles, QRect(100, 5, 60, 30), QStringLiteral("jiaoliuTextField"));
    zhiliuLable = caption(piles, QRect(190, 0, 90, 40), QStringLiteral("直流桩数量"));
    zhiliuTextField = lineField(piles, QRect(275, 5, 60, 30), QStringLiteral("zhiliuTextField"));
    for (TextField *f : { jiaoliuTextField, zhiliuTextField })
        f->setKeyboardType(TextField::KeyboardType::NumberPad);

    totalParkView = row(this, 162, 40);
    caption(totalParkView, QRect(15, 0, 70, 40), QStringLiteral("停车场"));
    parkPlaceLable = caption(totalParkView, QRect(90, 0, 100, 40), QString());
    parkPlaceLable->setObjectName(QStringLiteral("parkPlaceLable"));
    selectButtonView = new Button(totalParkView);
    selectButtonView->setObjectName(QStringLiteral("selectButton"));
    selectButtonView->setGeometry(90, 0, 130, 40);
    selectButtonDown = new Button(totalParkView);
    selectButtonDown->setGeometry(190, 5, 30, 30);
    // The arrow is a child of selectButtonDown and ignores the mouse, so a tap on it reaches the
    // button underneath.
    arrowButton = new Button(selectButtonDown);
    arrowButton->setGeometry(10, 8, 11, 14);
    arrowButton->setBackgroundImage(QStringLiteral("My_arrows"));
    arrowButton->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Both the wide button over the label and the arrow button toggle the same popup.
    for (Button *b : { selectButtonView, selectButtonDown })
        connect(b, &QAbstractButton::clicked, this, [this] { selectButton(); });

    View *fee = row(this, 203, 40);
    caption(fee, QRect(15, 0, 70, 40), QStringLiteral("停车费"));
    parkMoneyTextField = lineField(fee, QRect(90, 5, W - 105, 30), QStringLiteral("parkMoneyTextField"));

    View *hours = row(this, 244, 40);
    caption(hours, QRect(15, 0, 70, 40), QStringLiteral("开放时间"));
    openTimeTextField = lineField(hours, QRect(90, 5, W - 105, 30), QStringLiteral("openTimeTextField"));

    View *remark = row(this, 290, 80);
    markTextView = areaField(remark, QRect(15, 5, W - 30, 70), QStringLiteral("markTextView"));

    View *contact = row(this, 376, 81);
    caption(contact, QRect(15, 0, 70, 40), QStringLiteral("联系人"));
    conectNameTextField = areaField(contact, QRect(90, 5, W - 105, 30), QStringLiteral("conectNameTextField"));
    // A one-pixel line splits the contact row into its name half (0 to 40) and its phone half (41
    // to 81).
    auto *line = new View(QRect(15, 40, W - 15, 1), contact);
    line->setBackgroundColor(QColor(0xDC, 0xDC, 0xDC));
    caption(contact, QRect(15, 41, 70, 40), QStringLiteral("联系方式"));
    conectTypeTextField = lineField(contact, QRect(90, 46, W - 105, 30), QStringLiteral("conectTypeTextField"));
    conectTypeTextField->setKeyboardType(TextField::KeyboardType::PhonePad);
    for (QPlainTextEdit *t : { addressTextField, conectNameTextField })
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    submitButtonView = new Button(QStringLiteral("提交"), this);
    submitButtonView->setObjectName(QStringLiteral("submitButton"));
    submitButtonView->setGeometry(15, 475, W - 30, 40);
    submitButtonView->setBackgroundColor(QColor(0x64, 0xBC, 0x42));
    submitButtonView->setCornerRadius(5);
    submitButtonView->setTitleColor(Qt::white);
    submitButtonView->setTitleFont(Font::system(16));
    connect(submitButtonView, &QAbstractButton::clicked, this, [this] { submitButton(); });
}

void CorrectionViewController::createUI()
{
    const int W = Window::kWidth;
    m_label = new MarqueeLabel(this);
    m_label->setObjectName(QStringLiteral("stakeNameLabel"));
    m_label->setGeometry(15, 16, W - 30, 21);
    m_label->setFont(Font::system(14));
    m_label->setText(stakeName);

    jiaoliuTextField->setText(alternatingNum);
    zhiliuTextField->setText(directNum);
    parkPlaceLable->setText(parkingPlace);
    parkMoneyTextField->setText(parkingFee);
    openTimeTextField->setText(openTime);
    addressTextField->setText(stakePointAddr);

    KvSimpleManager *session = KvSimpleManager::sharedInstance();
    // A real-name account first shows the cached contact name, then asks the server for the name
    // by mobile number and replaces it. Other accounts get the name and the phone number straight
    // from the session.
    if (session->isRealname == QLatin1String("1")) {
        conectNameTextField->setText(session->contactName);
        // The reply can arrive after the screen is gone; the guarded pointer is null then, and the
        // write is skipped.
        QPointer<TextView> nameField = conectNameTextField;
        m_manager->getqueryAuthenticationInfoWithmobile(
            session->mobile,
            [nameField](const QJsonObject &reply) {
                QJsonValue data = reply.value(QStringLiteral("data"));
                // The data may be an object or an array of objects; only the first element is
                // used.
                if (data.isArray())
                    data = data.toArray().at(0);
                if (nameField)
                    nameField->setText(Json::text(data.toObject().value(QStringLiteral("contactName"))));
            },
            [](const QString &) {});
    } else {
        conectNameTextField->setText(session->consName);
        conectTypeTextField->setText(session->mobile);
    }

    // A placeholder drawn inside the remark view. It is disabled and lets mouse events pass
    // through, so taps reach the text view. Its colour is also set for the disabled group, because
    // a disabled label draws with that group.
    m_placeLabel = new QLabel(QStringLiteral("请在此输入..."), markTextView);
    m_placeLabel->setGeometry(3, 0, W, 30);
    m_placeLabel->setFont(Font::system(13));
    m_placeLabel->setWordWrap(true);
    m_placeLabel->setEnabled(false);
    m_placeLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette p = m_placeLabel->palette();
    p.setColor(QPalette::WindowText, Qt::lightGray);
    p.setColor(QPalette::Disabled, QPalette::WindowText, Qt::lightGray);
    m_placeLabel->setPalette(p);
    // Each edit checks the remark again, so deleting all the text brings the hint back.
    connect(markTextView, &TextView::textDidChange, this,
        [this] { m_placeLabel->setVisible(markTextView->toPlainText().isEmpty()); });

    // Pile counts take two characters, the opening hours twenty, the address fifty and the contact name sixteen.
    // What is there stays; of what is put in, only what fits goes in; a line break always does.
    auto keep = [](auto *input, auto &hook, int limit) {
        // A lone newline returns true without fitEdit being consulted, so it is never held to the
        // limit.
        hook = [input, limit](int location, int length, const QString &replacement) {
            return replacement == QLatin1String("\n") || input->fitEdit(location, length, replacement, limit);
        };
    };
    keep(zhiliuTextField, zhiliuTextField->shouldChangeCharacters, 2);
    keep(jiaoliuTextField, jiaoliuTextField->shouldChangeCharacters, 2);
    keep(openTimeTextField, openTimeTextField->shouldChangeCharacters, 20);
    keep(addressTextField, addressTextField->shouldChangeText, 50);
    keep(conectNameTextField, conectNameTextField->shouldChangeText, 16);
}

void CorrectionViewController::selectButton()
{
    // The first tap opens a freshly built popup, the next tap hides it, and they keep alternating.
    if (!m_isSelect) {
        m_isSelect = true;
        ceateSelectButton();
        return;
    }
    m_isSelect = false;
    if (m_view)
        m_view->hide();
}

void CorrectionViewController::ceateSelectButton()
{
    // The earlier popup is deleted before a new one is built, so old lists do not pile up.
    if (m_view)
        m_view->deleteLater();
    // Placed at the parking label's x in this view's coordinates and at y 203, just under the
    // parking row (162 + 40), over the fee and hours rows.
    auto *list = new View(QRect(parkPlaceLable->mapTo(this, QPoint(0, 0)).x(), 203, 100, 110), this);
    list->setObjectName(QStringLiteral("parkingList"));
    list->setBackgroundColor(Qt::gray);
    const QStringList titles { QStringLiteral("地上"), QStringLiteral("地下") };
    for (int i = 0; i < 2; ++i) {
        auto *b = new Button(titles.at(i), list);
        b->setGeometry(10, 10 + 50 * i, 80, 40);
        b->setTitleFont(Font::system(13));
        b->setTitleColor(Qt::white);
        b->setBackgroundColor(PmColor::colorWithHexString(QStringLiteral("#1C5D9F")));
        // Tags 100 and 101 stand for the first and second choice; buttonClick maps 100 to the
        // first title and any other tag to the second.
        const int tag = 100 + i;
        b->setObjectName(QStringLiteral("parking%1").arg(tag));
        connect(b, &QAbstractButton::clicked, this, [this, tag] { buttonClick(tag); });
    }
    list->show();
    list->raise();
    m_view = list;
}

void CorrectionViewController::buttonClick(int tag)
{
    parkPlaceLable->setText(tag == 100 ? QStringLiteral("地上") : QStringLiteral("地下"));
    if (m_view)
        m_view->hide();
    // Reset so the next tap on the select buttons opens the list again instead of only hiding it.
    m_isSelect = false;
}

void CorrectionViewController::submitButton()
{
    // No new report while one is still out.
    if (m_request.isOut())
        return;
    // The checks run in form order and stop at the first failure, so one tap shows only one
    // message.
    if (conectNameTextField->toPlainText().isEmpty()) {
        toast(QStringLiteral("联系人必填"));
        return;
    }
    const QString mobile = conectTypeTextField->text();
    if (mobile.isEmpty()) {
        toast(QStringLiteral("联系方式必填"));
        return;
    }
    if (!KvSimpleManager::sharedInstance()->validateMobile(mobile)) {
        toast(QStringLiteral("请输入正确的手机号码"));
        return;
    }
    if (m_label->text().isEmpty()) {
        toast(QStringLiteral("充电点必填"));
        return;
    }
    // Taps within 0.2 s send one report.
    Scheduler *scheduler = Scheduler::instance();
    if (m_pending)
        scheduler->cancel(m_pending);
    // Each tap restarts the 200 ms timer: taps at 0 and 150 ms send one report, at 350 ms.
    // m_pending is cleared before sending, so a later tap does not try to cancel a timer that has
    // already fired.
    m_pending = scheduler->after(200, this, [this] {
        m_pending = 0;
        createRequestData();
    });
}

void CorrectionViewController::createRequestData()
{
    // The field values are read when this lambda runs, not when the button was tapped.
    m_request.send([this] {
        KvSimpleManager *session = KvSimpleManager::sharedInstance();
        return m_manager->saveErrorCorrectionByChargePileWithconsId(
            session->consId, conectNameTextField->toPlainText(), conectTypeTextField->text(), m_label->text(),
            addressTextField->toPlainText(), jiaoliuTextField->text(), zhiliuTextField->text(), parkPlaceLable->text(),
            parkMoneyTextField->text(), markTextView->toPlainText(), openTimeTextField->text(),
            [this](const QJsonObject &reply) {
                // Only an accepted report closes the form; a refusal says why and keeps what was typed.
                if (Json::integer(reply.value(QStringLiteral("result"))) != 1) {
                    toast(Json::text(reply.value(QStringLiteral("message"))));
                    return;
                }
                toast(QStringLiteral("提交成功"));
                if (NavigationController *nav = navigationController())
                    nav->popViewController(true);
            },
            [](const QString &) { toast(QStringLiteral("连接已断开，请检查手机网络")); });
    });
}
