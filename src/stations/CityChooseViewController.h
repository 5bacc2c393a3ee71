#pragma once

#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"

#include <QHash>
#include <QStringList>

class CityChooseViewControllerDelegate;
class QIODevice;
class TableView;

// "城市选择": hot cities first, then the cities by the initial of their pinyin, with an index strip.
class CityChooseViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    explicit CityChooseViewController(QWidget *parent = nullptr);

    ::CityChooseViewControllerDelegate *CityChooseViewControllerDelegate = nullptr;

    void getCityData();
    void leftClick();
    // A property-list dictionary of index text to an array of city names; what is not that shape is skipped.
    static QHash<QString, QStringList> readCityDictionary(QIODevice *device);

    QStringList keys() const { return m_keys; }
    QHash<QString, QStringList> cities() const { return m_cities; }
    TableView *tableView() const { return m_table; }

    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    QStringList sectionIndexTitles(TableView *tableView) override;
    int sectionForSectionIndexTitle(TableView *tableView, const QString &title, int index) override;
    int heightForHeader(TableView *tableView, int section) override;
    QWidget *viewForHeader(TableView *tableView, int section) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QHash<QString, QStringList> m_cities;
    QStringList m_keys;
    QStringList m_arrayHotCity;
    TableView *m_table = nullptr;
};
