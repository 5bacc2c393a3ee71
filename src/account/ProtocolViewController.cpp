/*
 * Shows the bundled user agreement in a read-only text view that fills the page and follows its
 * size.
 */
#include "account/ProtocolViewController.h"

#include "app/PmColor.h"
#include "foundation/Bundle.h"
#include "ui/Font.h"
#include "ui/TextView.h"

#include <QFile>

ProtocolViewController::ProtocolViewController(QWidget *parent)
    : ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

QString ProtocolViewController::agreementText()
{
    QFile file(Bundle::resourcePath(QStringLiteral("UserAgreement.txt")));
    // A missing or unreadable file gives an empty text, and the page then shows nothing.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void ProtocolViewController::viewDidLoad()
{
    setTitle(QStringLiteral("用户注册协议"));
    setBackgroundColor(PmColor::colorWithHexString(QStringLiteral("#EFEFF4")));

    auto *textView = new TextView(this);
    m_textView = textView;
    textView->setObjectName(QStringLiteral("agreementText"));
    // The page's own area below the bar, so the last lines can be scrolled into view.
    textView->setGeometry(rect());
    textView->setReadOnly(true);
    textView->setFont(Font::system(13));
    textView->setTextColor(Qt::black);
    textView->setText(agreementText());
}

void ProtocolViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    // Each resize keeps the text view covering the page; the guard skips resizes that come before
    // viewDidLoad made it.
    if (m_textView)
        m_textView->setGeometry(rect());
}
