/*
 * Specializes the about page. The base class builds the page, then this one replaces the title and
 * takes treeResultArray into myResultArray. Taps run the base handler and then reload
 * treeTableView. Row selection pushes a page chosen by section.
 */
#include "account/InheritConcertingViewController.h"

#include "account/QuestionViewController.h"
#include "account/ShareViewController.h"
#include "account/SuggestionViewController.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"

InheritConcertingViewController::InheritConcertingViewController(QWidget *parent)
    : ConcerningViewController(parent)
{
}

void InheritConcertingViewController::viewDidLoad()
{
    ConcerningViewController::viewDidLoad();
    setTitle(QStringLiteral("关于"));
    myResultArray = treeResultArray;
}

void InheritConcertingViewController::tapAction(int tag)
{
    ConcerningViewController::tapAction(tag);
    // The reload comes after the base handler, so the table shows whatever state that handler
    // changed.
    treeTableView->reloadData();
}

void InheritConcertingViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    NavigationController *nav = navigationController();
    ViewController *next = nullptr;
    if (indexPath.section == 0 && indexPath.row == 0)
        next = new QuestionViewController;
    else if (indexPath.section == 2)
        next = new ShareViewController;
    else if (indexPath.section == 3)
        next = new SuggestionViewController;
    // Rows that match no case leave next null. A page built when there is no navigation controller
    // to take it is deleted rather than left behind.
    if (next && nav)
        nav->pushViewController(next, true);
    else
        delete next;
    tableView->deselectRow(indexPath, true);
}
