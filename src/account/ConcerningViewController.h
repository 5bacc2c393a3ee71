#pragma once

#include "account/QuestionModel.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"

#include <QList>
#include <QPointer>
#include <QSizeF>
#include <QStringList>
#include <QVariantMap>

class KvRequestManager;
class TableView;

// "常见问题": three fixed questions as section headers; a tap on one opens or closes its answer under it.
// The backend's common questions are fetched and kept, not shown.
class ConcerningViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    explicit ConcerningViewController(QWidget *parent = nullptr);

    static constexpr int kHeaderHeight = 50;

    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    int heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    int heightForHeader(TableView *tableView, int section) override;
    QWidget *viewForHeader(TableView *tableView, int section) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

    // Opens or closes the section with that index.
    virtual void tapAction(int tag);
    // The same back button as createLeltBar's, with leftClick; nothing calls it.
    void createNavItem();

    bool isOpen(int section) const;
    QList<QuestionModel> downloadedQuestions() const { return dataArray; }

    QString sectionListName;
    QString rowListTitle;
    QString rowListName;
    QList<QVariantMap> treeResultArray;
    QStringList treeOpenArray;
    QString treeOpenString;

protected:
    void viewDidLoad() override;
    QString answerOf(int section) const;

    QPointer<TableView> treeTableView;

private:
    void createLeltBar();

    KvRequestManager *_manager = nullptr;
    QList<QuestionModel> dataArray;
    QuestionModel quesModel;
    QSizeF _size;
};
