#pragma once

#include "ui/ScrollView.h"
#include "charging/PlanOrderTopView.h"
#include "ui/ViewController.h"

#include <QPointer>


// Four empty appointment lists side by side under a four-title bar; no page opens it.
class PlanOrderViewController : public ViewController, public PlanOrderTopViewDelegate {
    Q_OBJECT
public:
    explicit PlanOrderViewController(QWidget *parent = nullptr);

    void createUI();
    void selectBtnWithIndex(int index) override;
    void scrollViewDidEndDecelerating();

    PlanOrderTopView *planTopView() const { return _planTopView; }
    ScrollView *backScore() const { return _backScore; }

protected:
    void viewDidLoad() override;

private:
    QPointer<PlanOrderTopView> _planTopView;
    QPointer<ScrollView> _backScore;
};
