#pragma once

#include "account/ConcerningViewController.h"

// An earlier about page "关于" on the questions list: answer rows open the downloaded questions and the share page.
class InheritConcertingViewController : public ConcerningViewController {
    Q_OBJECT
public:
    explicit InheritConcertingViewController(QWidget *parent = nullptr);

    void tapAction(int tag) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

    QList<QVariantMap> myResultArray;

protected:
    void viewDidLoad() override;
};
