#pragma once

#include "charging/ChargeCodeOrder.h"
#include "ui/TableViewCell.h"

#include <QPointer>

class View;

// What the six charge-code cells share: their lines, laid out in rows of up to two, and the per-state filling.
class ChargeCodeOrderCell : public TableViewCell {
    Q_OBJECT
public:
    // The lines of one row, by outlet name: left and, optionally, right.
    using Rows = QList<QStringList>;

    virtual void configModel(const ChargeCodeOrder &model) = 0;

    QPointer<QLabel> verifyCodeLabel, payMoneyLabel, updateTimeLabel, isEffectLabel, outDateLabel, rcvTimeLabel;
    QPointer<QLabel> measureModelLabel, stakeAddrLabel, tradMoneyLabel, refundMoneyLabel, obtainFromLabel;
    QPointer<View> bgView;

protected:
    ChargeCodeOrderCell(const QString &reuseIdentifier, const Rows &rows);

    // How a per-state cell fills its lines.
    struct Lines {
        int state;
        enum class Amount { Prepaid, PrepaidNoPlaceholder, Order } amount = Amount::Prepaid;
        QString updateFormat = QStringLiteral("购买时间:%1");
        bool redExpiry = false;
    };
    void fill(const ChargeCodeOrder &model, const Lines &lines);

    static QString prepaid(const ChargeCodeOrder &model);
    static QString expiry(const ChargeCodeOrder &model);
    static QString source(const ChargeCodeOrder &model);
    static void setColor(QLabel *label, const QColor &color);

private:
    void setOutlet(const QString &name, QLabel *label);
};
