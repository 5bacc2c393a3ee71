#pragma once

#include "ui/View.h"

#include <QPointer>
#include <QStringList>

class Button;

class PlanOrderTopViewDelegate {
public:
    virtual ~PlanOrderTopViewDelegate();
    virtual void selectBtnWithIndex(int index) = 0;
};

// Four titles over the appointment lists with a marker line under the chosen one.
class PlanOrderTopView : public View {
    Q_OBJECT
public:
    static constexpr int kTagBase = 5000;

    explicit PlanOrderTopView(const QRect &frame, QWidget *parent = nullptr);
    // The bar as its own layout holds it; the page makes its bar with the frame instead.
    static PlanOrderTopView *getInstance();

    void steup();
    void btnDown(Button *button);
    void changeWithIndex(int index);

    QStringList _titleArr { QStringLiteral("全部"), QStringLiteral("未充电"), QStringLiteral("已充电"),
        QStringLiteral("已过期") };
    QList<Button *> _btnArr;
    QPointer<View> lineView;
    PlanOrderTopViewDelegate *delegate = nullptr;

private:
    quint64 m_lineAnimation = 0;
};
