/*
 * A one-use popup, 300 by 120 pixels, that asks for the pay password. The private constructor lays
 * out a translucent frame around a white box with a title, a hidden-entry field and two buttons.
 * getInstance then wires the buttons and the Return key. When shown, the popup takes the window's
 * input gate, so Escape cancels. Confirming reads the text, closes the popup and only then passes
 * the text to the delegate; cancelling just closes it. Closing clears the field, hides the popup
 * and schedules its deletion, so each popup serves one entry.
 */
#include "charging/WritePwdView.h"

#include "charging/ChargingPage.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/InputGate.h"
#include "ui/TextField.h"

#include <QLabel>

WritePwdViewDelegate::~WritePwdViewDelegate() = default;

WritePwdView::WritePwdView()
{
    setObjectName(QStringLiteral("WritePwdView"));
    resize(300, 120);
    setBackgroundColor(QColor(0, 0, 0, 40));
    // The 1-pixel inset leaves the translucent background visible as a thin border.
    bgView = new View(QRect(1, 1, 298, 118), this);
    bgView->setBackgroundColor(Qt::white);
    QLabel *title = ChargingPage::label(bgView, QRect(0, 8, 298, 20), 15, QStringLiteral("请输入支付密码"));
    title->setAlignment(Qt::AlignCenter);
    WritePayTF = new TextField(bgView);
    WritePayTF->setObjectName(QStringLiteral("WritePayTF"));
    WritePayTF->setPlaceholder(QStringLiteral("支付密码"));
    WritePayTF->setSecureTextEntry(true);
    WritePayTF->setFont(Font::system(15));
    WritePayTF->setGeometry(20, 36, 258, 32);
    cancelButton = new Button(QStringLiteral("取消"), bgView);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setTitleColor(QColor(0x66, 0x66, 0x66));
    cancelButton->setBorder(1, QColor(0xC9, 0xC9, 0xC9));
    cancelButton->setCornerRadius(3);
    // Two buttons 119 pixels wide with 20-pixel margins and a 20-pixel gap fill the box exactly:
    // 20+119+20+119+20 = 298.
    cancelButton->setGeometry(20, 78, 119, 30);
    submitButton = new Button(QStringLiteral("确定"), bgView);
    submitButton->setObjectName(QStringLiteral("submitButton"));
    submitButton->setTitleColor(Qt::white);
    submitButton->setBackgroundColor(ChargingPage::kGreen);
    submitButton->setCornerRadius(3);
    submitButton->setGeometry(159, 78, 119, 30);
}

WritePwdView *WritePwdView::getInstance()
{
    auto *view = new WritePwdView;
    view->awakeFromNib();
    return view;
}

void WritePwdView::awakeFromNib()
{
    connect(submitButton, &Button::clicked, this, &WritePwdView::subClick);
    connect(cancelButton, &Button::clicked, this, &WritePwdView::cancelClick);
    WritePayTF->setKeyboardType(TextField::KeyboardType::NumberPad);
    // Return in the field is "确定".
    WritePayTF->shouldReturn = [this] {
        subClick();
        return false;
    };
}

void WritePwdView::showEvent(QShowEvent *event)
{
    View::showEvent(event);
    // The gate is taken only when another owner holds it, so showing the popup again does not hold
    // it twice.
    if (InputGate *gate = InputGate::of(this); gate && gate->owner() != this)
        gate->hold(this, { [this]() { cancelClick(); } });
}

void WritePwdView::subClick()
{
    // The text is read first because close() clears the field.
    const QString text = WritePayTF->text();
    close();
    // The delegate is not owned; with none set, the entered text is dropped.
    if (m_delegate)
        m_delegate->cellSelcteWithStr(text);
}

void WritePwdView::cancelClick()
{
    close();
}

void WritePwdView::close()
{
    WritePayTF->clear();
    hide();
    // deleteLater postpones the deletion until control returns to the event loop, so a button's
    // click handler can still finish.
    deleteLater();
}
