/*
 * Collects feedback: a text view for the opinion, a contact field, and three toggle buttons that
 * pick which kind of contact the field expects. The chosen kind lives in _mark and drives both the
 * field's hint and the validator used on submit. Submitting checks the opinion, the contact and
 * the contact format, in that order. It then hands the current request manager to the application
 * so the request outlives the page, and closes the page straight away.
 */
#include "account/SuggestionViewController.h"

#include "account/AccountPage.h"
#include "app/KvRequestManager.h"
#include "app/KvSimpleManager.h"
#include "app/PmColor.h"
#include "app/PmMessageView.h"
#include "foundation/Json.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/TextField.h"
#include "ui/TextView.h"
#include "ui/Window.h"

#include <QCoreApplication>
#include <QLabel>

namespace {
void toast(const QString &text)
{
    PmMessageView::sharedInstance()->showMessage(text, true);
}

// One contact kind: its Mark tag, the base name of its button images, and the hint shown in the
// contact field.
struct ContactKind {
    int tag;
    const char *image;
    QString hint;
};

// Finds the kind by tag with a linear scan; a tag matching none falls back to the Email entry, so
// kindFor(201) is QQ and kindFor(0) is Email.
const ContactKind &kindFor(int tag)
{
    static const ContactKind kinds[] = {
        { SuggestionViewController::Mobile, "mine_btn_ic_feedphone", QStringLiteral("请输入您的手机号码") },
        { SuggestionViewController::QQ, "mine_btn_ic_feedqq", QStringLiteral("请输入您的QQ号码") },
        { SuggestionViewController::Email, "mine_btn_ic_feedemail", QStringLiteral("请输入您的Email") },
    };
    for (const ContactKind &kind : kinds)
        if (kind.tag == tag)
            return kind;
    return kinds[2];
}
} // namespace

SuggestionViewController::SuggestionViewController(QWidget *parent)
    : ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

void SuggestionViewController::viewDidLoad()
{
    setTitle(QStringLiteral("问题反馈"));
    setBackgroundColor(PmColor::colorWithHexString(QStringLiteral("#EFEFF4")));
    AccountPage::addBackButton(this);
    createTextV();
    createRight();
    createUI();
    _manager = new KvRequestManager(this);
    // Mobile matches the button createUI marked selected and the hint it set.
    _mark = Mobile;
}

void SuggestionViewController::createTextV()
{
    textV = new TextView(this);
    textV->setObjectName(QStringLiteral("opinion"));
    textV->setGeometry(0, 40, Window::kWidth, 180);
    textV->setFont(Font::system(14));
    textV->setFrameShape(QFrame::NoFrame);
    // Every edit is put to shouldChangeText first, which caps the opinion at kMaxOpinion
    // characters.
    textV->shouldChangeText = [this](int location, int length, const QString &replacement) {
        return shouldChangeText(location, length, replacement);
    };
    connect(textV, &TextView::textDidChange, this, &SuggestionViewController::textViewDidChange);

    placeLabel = new QLabel(QStringLiteral("您的建议将是我们不断进步、成长的见证。感谢您对我们的支持!"), textV);
    placeLabel->setGeometry(3, 0, Window::kWidth, 44);
    placeLabel->setFont(Font::system(14));
    placeLabel->setStyleSheet(QStringLiteral("QLabel{color:#C7C7CD;background:transparent;}"));
    placeLabel->setWordWrap(true);
    // Disabled and transparent to the mouse, the placeholder never takes a click away from the
    // text view beneath it.
    placeLabel->setEnabled(false);
    placeLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SuggestionViewController::createRight()
{
    rightButton = new Button(QStringLiteral("提交"));
    rightButton->setObjectName(QStringLiteral("submitButton"));
    rightButton->setFixedSize(40, 23);
    rightButton->setTitleColor(Qt::white);
    rightButton->setTitleFont(Font::system(16));
    rightButton->setProperty("tag", 100);
    connect(rightButton, &Button::clicked, this, &SuggestionViewController::clicksubmitButton);
    navigationItem()->setRightBarButtonItem(rightButton);
}

void SuggestionViewController::createUI()
{
    const int w = Window::kWidth;
    auto *title = new QLabel(QStringLiteral("  您的意见"), this);
    title->setGeometry(0, 0, w, 50);
    title->setFont(Font::system(15));

    auto *container = new View(QRect(0, 220, w, 140), this);
    auto *contactTitle = new QLabel(QStringLiteral("  您的联系方式"), container);
    contactTitle->setGeometry(0, 20, w, 30);
    contactTitle->setFont(Font::system(15));

    textF = new TextField(container);
    textF->setObjectName(QStringLiteral("contact"));
    textF->setGeometry(0, 80, w, 50);
    textF->setFont(Font::system(15));
    textF->setFrame(false);
    textF->setStyleSheet(QStringLiteral("QLineEdit{background:white;padding-left:5px;}"));
    textF->setPlaceholder(kindFor(Mobile).hint);

    // Tags run 200, 201 and 202, and the buttons sit at x 20, 53 and 86. Each shows its base name
    // plus "_unsel" normally and "_sel" when selected.
    for (int i = 0; i < 3; ++i) {
        const ContactKind &kind = kindFor(Mobile + i);
        auto *button = new Button(container);
        button->setObjectName(QString::fromLatin1(kind.image));
        button->setGeometry(20 + 33 * i, 55, 23, 23);
        button->setProperty("tag", kind.tag);
        button->setImage(QString::fromLatin1(kind.image) + QStringLiteral("_unsel"));
        button->setImage(QString::fromLatin1(kind.image) + QStringLiteral("_sel"), Button::State::Selected);
        button->setCornerRadius(3);
        connect(button, &Button::clicked, this, [this, button]() { btcClick(button); });
        if (kind.tag == Mobile) {
            button->setSelected(true);
            _selectButton = button;
        }
    }
}

void SuggestionViewController::btcClick(Button *button)
{
    if (_selectButton)
        _selectButton->setSelected(false);
    button->setSelected(true);
    _selectButton = button;
    const int tag = button->property("tag").toInt();
    // Any tag other than Mobile or QQ counts as Email, the same fallback kindFor uses.
    _mark = tag == Mobile || tag == QQ ? tag : Email;
    textF->setPlaceholder(kindFor(_mark).hint);
}

void SuggestionViewController::textViewDidChange()
{
    // Runs on each text change, so deleting back to nothing brings the placeholder back.
    placeLabel->setVisible(textV->toPlainText().isEmpty());
}

bool SuggestionViewController::shouldChangeText(int location, int length, const QString &replacement)
{
    // What is there stays; of what is put in, only what fits goes in.
    return textV->fitEdit(location, length, replacement, kMaxOpinion);
}

// A press on the page outside the inputs drops the keyboard from both fields before the usual
// handling.
void SuggestionViewController::mousePressEvent(QMouseEvent *event)
{
    textV->resignFirstResponder();
    textF->resignFirstResponder();
    ViewController::mousePressEvent(event);
}

bool SuggestionViewController::contactIsValid(const QString &contact) const
{
    const KvSimpleManager *session = KvSimpleManager::sharedInstance();
    // Email is the default case, matching the fallback in btcClick and kindFor.
    switch (_mark) {
    case Mobile:
        return session->validateMobile(contact);
    case QQ:
        return session->validateQQ(contact);
    default:
        return session->validateEmail(contact);
    }
}

void SuggestionViewController::clicksubmitButton()
{
    // The page stays on screen while it goes: a press meanwhile sends the opinion no second time.
    if (m_request.isOut())
        return;
    // The checks run in this order; the first failure toasts its message and leaves the page open
    // with nothing sent.
    const QString opinion = textV->toPlainText();
    const QString contact = textF->text();
    if (opinion.isEmpty()) {
        toast(QStringLiteral("请输入您的反馈意见"));
        return;
    }
    if (contact.isEmpty()) {
        toast(QStringLiteral("请输入您的联系方式"));
        return;
    }
    if (!contactIsValid(contact)) {
        toast(QStringLiteral("请输入正确的联系方式"));
        return;
    }
    // The reply comes after the page has closed: the request goes to the application for its last part.
    KvRequestManager *manager = _manager;
    manager->setParent(QCoreApplication::instance());
    _manager = new KvRequestManager(this);
    // contact and opinion are captured by value, so the request does not read the page's widgets
    // after the page is gone.
    m_request.send([manager, contact, opinion] {
        return manager->saveSugestionWithAdviceUser(
            contact, QStringLiteral("biaoti"), opinion,
            [manager](const QJsonObject &reply) {
                // A result of 1 means success; any other reply toasts the server's message text.
                if (Json::integer(reply.value(QLatin1String("result"))) == 1)
                    toast(QStringLiteral("提交成功"));
                else
                    toast(Json::text(reply.value(QLatin1String("message"))));
                manager->deleteLater();
            },
            [manager](const QString &) {
                toast(QStringLiteral("连接已断开，请检查手机网络"));
                manager->deleteLater();
            });
    });
    AccountPage::pop(this);
}
