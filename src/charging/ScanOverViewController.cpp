/*
 * Shows the result of a scan that started charging: a white card with an amount, then a white
 * table of caption and value rows, filled from a JSON object. viewDidLoad builds every label,
 * keeps pointers to them in the public fields, and then calls setData with the object stored by
 * setDic. An object given to setDic after loading shows only once setData is called again. When
 * markVerifyType is 2, setData switches the page to a deduction layout: it shows the session's
 * balance in place of the check code and the operation time. The back button pops to the root.
 */
#include "charging/ScanOverViewController.h"

#include "app/KvSimpleManager.h"
#include "charging/ChargingPage.h"
#include "foundation/Json.h"
#include "ui/View.h"
#include "ui/Window.h"

#include <QLabel>

ScanOverViewController::ScanOverViewController(QWidget *parent)
    : ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

void ScanOverViewController::viewDidLoad()
{
    setTitle(QStringLiteral("扫码充电"));
    setBackgroundColor(ChargingPage::kBackground);
    ChargingPage::setBackButton(this, [this] { leftClick(); });

    // Every row and card spans the full window width.
    const int W = Window::kWidth;
    auto *top = new View(QRect(0, 12, W, 110), this);
    top->setBackgroundColor(Qt::white);
    iconLabel = ChargingPage::label(top, QRect(0, 18, W, 20), 15, QStringLiteral("充电金额"), QColor(0x66, 0x66, 0x66),
                                    QStringLiteral("iconLabel"));
    iconLabel->setAlignment(Qt::AlignCenter);
    numberLabel = ChargingPage::label(top, QRect(0, 48, W, 40), 32, QString(), QColor(0xFF, 0x80, 0x00),
                                      QStringLiteral("numberLabel"));
    numberLabel->setAlignment(Qt::AlignCenter);

    // Seven rows of 44 pixels each (308 in all), one for each row() call below.
    auto *rows = new View(QRect(0, 134, W, 7 * 44), this);
    rows->setBackgroundColor(Qt::white);
    int y = 0;
    // y is captured by reference, so each call lays out the next row and moves y down by 44. For
    // example, the third row sits at y 88. Rows after the first get a 1-pixel separator along
    // their top edge. The caption and value pair is returned so that callers can keep either
    // label.
    auto row = [&](const QString &caption, const QString &name, const QString &layoutText = {}) {
        QLabel *c = ChargingPage::label(rows, QRect(15, y, 110, 44), 14, caption, QColor(0x66, 0x66, 0x66));
        // The value starts at x 125 and is W-140 wide, so its right edge is at W-15, matching the
        // caption's 15-pixel left margin.
        QLabel *v = ChargingPage::label(rows, QRect(125, y, W - 140, 44), 14, layoutText, QColor(0x33, 0x33, 0x33), name);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (y > 0) {
            auto *line = new View(QRect(15, y, W - 15, 1), rows);
            line->setBackgroundColor(QColor(0xEE, 0xEE, 0xEE));
        }
        y += 44;
        return std::make_pair(c, v);
    };
    // The caption is kept as well because setData hides it in the deduction layout.
    std::tie(yanzhengmaLabel, checkCodeLabel) = row(QStringLiteral("验证码"), QStringLiteral("checkCodeLabel"));
    equipNoLabel = row(QStringLiteral("充电桩编号"), QStringLiteral("equipNoLabel")).second;
    // The value starts as "1号枪"; setData replaces it only when gunNo is 2.
    gunNoLabel = row(QStringLiteral("充电枪"), QStringLiteral("gunNoLabel"), QStringLiteral("1号枪")).second;
    forwardMoneyLabel = row(QStringLiteral("冻结金额"), QStringLiteral("forwardMoneyLabel")).second;
    // The caption is kept because setData blanks it in the deduction layout.
    std::tie(operTimeCaption, operTimeLabel) = row(QStringLiteral("操作时间"), QStringLiteral("operTimeLabel"));
    tradeFlowNoLabel = row(QStringLiteral("交易流水号"), QStringLiteral("tradeFlowNoLabel")).second;
    failReasonLabel = row(QStringLiteral("备注"), QStringLiteral("failReasonLabel")).second;
    // row() names only the value label, so the caption label is named here.
    yanzhengmaLabel->setObjectName(QStringLiteral("yanzhengmaLabel"));

    // A missing key leaves its label empty.
    setData(m_dic);
}

void ScanOverViewController::setData(const QJsonObject &dic)
{
    auto text = [&dic](const char *key) { return Json::text(dic.value(QLatin1String(key))); };
    numberLabel->setText(text("amountNo"));
    equipNoLabel->setText(text("equipNo"));
    failReasonLabel->setText(text("failReason"));
    // A text as it comes, a number as its decimal text, anything else the empty text.
    forwardMoneyLabel->setText(text("forwardMoney"));
    tradeFlowNoLabel->setText(text("tradeFlowNo"));
    // Any other gunNo, including a missing one, keeps the default text.
    if (Json::integer(dic.value(QLatin1String("gunNo"))) == 2)
        gunNoLabel->setText(text("gunNo"));
    if (Json::integer(dic.value(QLatin1String("markVerifyType"))) == 2) {
        iconLabel->setText(QStringLiteral("扣费金额"));
        // The balance the session holds, not one from the reply.
        operTimeLabel->setText(QStringLiteral("账户余额:%1").arg(KvSimpleManager::sharedInstance()->balance));
        // Rows are placed at fixed positions, so hiding or blanking labels leaves an empty slot
        // instead of moving the rows below.
        operTimeCaption->setText(QString());
        checkCodeLabel->hide();
        yanzhengmaLabel->hide();
    } else {
        iconLabel->setText(QStringLiteral("充电金额"));
        checkCodeLabel->setText(text("checkCode"));
        operTimeLabel->setText(text("operTime"));
    }
}

void ScanOverViewController::leftClick()
{
    ChargingPage::popToRoot(this);
}
