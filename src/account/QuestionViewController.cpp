/*
 * Downloads the first page of up to ten common questions. Each question becomes a section whose
 * one row holds the title and expands to one sub-row with the answer. Three lists are filled in
 * step, holding titles, answers and measured answer heights, and all are indexed by section, so
 * each data-source method reads the same position from one of them. On a successful reply the
 * delegate is told through dataNumber(1).
 */
#include "account/QuestionViewController.h"

#include "account/AccountPage.h"
#include "account/NewConcerningViewController.h"
#include "app/KvRequestManager.h"
#include "app/PmColor.h"
#include "app/PmMessageView.h"
#include "app/RegularExpression.h"
#include "foundation/Json.h"
#include "ui/ExpandableTableView.h"
#include "ui/Font.h"
#include "ui/Window.h"

#include <QtMath>

namespace {
const QString kRowId = QStringLiteral("Cell");
const QString kAnswerId = QStringLiteral("workCell");
} // namespace

QuestionViewController::QuestionViewController(QWidget *parent)
    : ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

void QuestionViewController::setDelegate(NewConcerningViewController *delegate)
{
    _delegate = delegate;
}

void QuestionViewController::viewDidLoad()
{
    setTitle(QStringLiteral("常见问题"));
    setBackgroundColor(PmColor::colorWithHexString(QStringLiteral("#EFEFF4")));
    AccountPage::addBackButton(this);
    _manager = new KvRequestManager(this);
    _tableView = new ExpandableTableView(TableView::Style::Plain, this);
    // The page starts below the navigation bar already: the list takes all of it.
    _tableView->setGeometry(0, 0, width(), height());
    _tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    _tableView->setBackgroundColor(PmColor::colorWithHexString(QStringLiteral("#EFEFF4")));
    _tableView->setExpandableDataSource(this);
    // Page 1 with 10 per page; a reply whose result is not 1 shows its message and adds nothing,
    // and a failed request is silent.
    _manager->downloadAnswerWithPage(
        1, 10,
        [this](const QJsonObject &reply) {
            if (Json::integer(reply.value(QLatin1String("result"))) != 1) {
                PmMessageView::sharedInstance()->showMessage(Json::text(reply.value(QLatin1String("message"))), true);
                return;
            }
            if (_delegate)
                _delegate->dataNumber(1);
            for (const QJsonObject &question : Json::objects(reply.value(QLatin1String("data")))) {
                const QString content = Json::text(question.value(QLatin1String("content")));
                dataArray.append(Json::text(question.value(QLatin1String("title"))));
                dataDetailArray.append(content);
                // Each answer's height is measured once here, with the 14-point font the sub-row
                // uses, at the window width and at most 1000 tall.
                sizeArray.append(
                    RegularExpression::sizeWithFont(content, Font::system(14), QSizeF(Window::kWidth, 1000)).height());
            }
            _tableView->reloadData();
        },
        [](const QString &) {});
}

int QuestionViewController::numberOfSections(ExpandableTableView *)
{
    return int(dataArray.size());
}

int QuestionViewController::numberOfRows(ExpandableTableView *, int)
{
    return 1;
}

int QuestionViewController::numberOfSubRows(ExpandableTableView *, const IndexPath &)
{
    return 1;
}

TableViewCell *QuestionViewController::cellForRow(ExpandableTableView *tableView, const IndexPath &indexPath)
{
    // Title rows and answer rows use separate reuse identifiers, so a reused cell always carries
    // its own style; styling is set only when a cell is made, and the text on every call.
    TableViewCell *cell = tableView->dequeueReusableCell(kRowId);
    if (!cell) {
        cell = new TableViewCell(TableViewCell::Style::Default, kRowId);
        cell->setAccessoryType(TableViewCell::Accessory::DisclosureIndicator);
        cell->setBackgroundColor(Qt::white);
        cell->textLabel()->setFont(Font::system(14));
    }
    // QStringList::value gives an empty text for a section out of range.
    cell->textLabel()->setText(dataArray.value(indexPath.section));
    return cell;
}

TableViewCell *QuestionViewController::cellForSubRow(ExpandableTableView *tableView, const IndexPath &indexPath, int)
{
    TableViewCell *cell = tableView->dequeueReusableCell(kAnswerId);
    if (!cell) {
        cell = new TableViewCell(TableViewCell::Style::Default, kAnswerId);
        cell->setBackgroundColor(PmColor::colorWithHexString(QStringLiteral("#EFEFF4")));
        cell->textLabel()->setFont(Font::system(14));
        cell->textLabel()->setWordWrap(true);
    }
    cell->textLabel()->setText(dataDetailArray.value(indexPath.section));
    return cell;
}

int QuestionViewController::heightForRow(ExpandableTableView *, const IndexPath &)
{
    return 50;
}

int QuestionViewController::heightForSubRow(ExpandableTableView *, const IndexPath &indexPath, int)
{
    // The measured height is rounded up so the last line is not cut: 37.2 gives 38, and a section
    // out of range gives 0.
    return qCeil(sizeArray.value(indexPath.section));
}
