#pragma once

#include "services/ShareService.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"

#include <QPointer>
#include <QStringList>

class QuestionViewController;
class TableView;

// "关于": questions and answers, a call to customer service, sharing the app, feedback and the correction records.
class NewConcerningViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    explicit NewConcerningViewController(QWidget *parent = nullptr);

    // The share text, with the session's download address.
    static QString shareText();

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    int heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

    // The customer-service question was answered.
    void alertView(int clickedButtonAtIndex);
    // The share sheet's result; nothing is reported.
    void didFinishGetUMSocialDataInViewController(ShareService::State state);
    // A questions page got its questions: keep one made for this page and remember the number.
    void dataNumber(int number);
    QPointer<QuestionViewController> quesVC;

protected:
    void viewDidLoad() override;

private:
    void createLeltBar();

    QPointer<TableView> tbView;
    QStringList dataArray;
    QStringList picArray;
    int num = 0;
};
