/*
 * Declares the scan-result page. The labels exist only after viewDidLoad, and setData refills them
 * from any object.
 */
#pragma once

#include "ui/ViewController.h"

#include <QJsonObject>
#include <QPointer>

class QLabel;

// "扫码充电": what the backend answered to a scan that started charging.
class ScanOverViewController : public ViewController {
    Q_OBJECT
public:
    explicit ScanOverViewController(QWidget *parent = nullptr);

    void setDic(const QJsonObject &dic) { m_dic = dic; }
    QJsonObject dic() const { return m_dic; }
    void setData(const QJsonObject &dic);
    void leftClick();

    // These are null until viewDidLoad. Because they are QPointers, they become null if a label is
    // deleted.
    QPointer<QLabel> iconLabel, numberLabel, checkCodeLabel, yanzhengmaLabel, equipNoLabel, failReasonLabel;
    QPointer<QLabel> forwardMoneyLabel, gunNoLabel, operTimeLabel, tradeFlowNoLabel, operTimeCaption;

protected:
    void viewDidLoad() override;

private:
    QJsonObject m_dic;
};
