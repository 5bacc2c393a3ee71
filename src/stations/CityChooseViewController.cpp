/*
 * Shows a two-level city list: a hot-city section first, then one section per key of a bundled
 * property-list dictionary in sorted order, with the keys doubling as the index strip. viewDidLoad
 * fills m_keys and m_cities through getCityData before it creates the table. Every data-source
 * method looks up m_cities by m_keys.value(section), so the two must stay in step. Picking a row
 * hands the city's name to the delegate and goes back one screen, while the back button goes back
 * to the root.
 */
#include "stations/CityChooseViewController.h"

#include "foundation/Bundle.h"
#include "stations/CityChooseViewControllerDelegate.h"
#include "ui/Font.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"

#include <QFile>
#include <QLabel>
#include <QXmlStreamReader>

namespace {
// Key of the hot-city section: getCityData puts it in front of the sorted keys, and viewForHeader
// gives that section a longer title.
const QString kHot = QStringLiteral("热");

// readNextStartElement returns false at the array's end tag, so the reader stops there and the
// caller's loop carries on from it.
QStringList readArray(QXmlStreamReader &xml)
{
    QStringList out;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("string"))
            out << xml.readElementText();
        else
            xml.skipCurrentElement();
    }
    return out;
}
} // namespace

CityChooseViewController::CityChooseViewController(QWidget *parent)
    : ViewController(parent)
    , m_arrayHotCity{QStringLiteral("广州市"), QStringLiteral("北京市"), QStringLiteral("天津市"), QStringLiteral("西安市"),
                     QStringLiteral("重庆市"), QStringLiteral("沈阳市"), QStringLiteral("青岛市"), QStringLiteral("济南市"),
                     QStringLiteral("深圳市"), QStringLiteral("长沙市"), QStringLiteral("无锡市")}
{
}

QHash<QString, QStringList> CityChooseViewController::readCityDictionary(QIODevice *device)
{
    QHash<QString, QStringList> out;
    QXmlStreamReader xml(device);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("plist"))
        return out;
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("dict"))
        return out;
    QString key;
    // Entries alternate key, then array. A key lasts only until the next element: an array uses it
    // and clears it, and any other element is skipped and drops it, so an array with no key just
    // before it is skipped too.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("key")) {
            key = xml.readElementText();
        } else if (xml.name() == QLatin1String("array") && !key.isNull()) {
            out.insert(key, readArray(xml));
            key.clear();
        } else {
            xml.skipCurrentElement();
            key = QString();
        }
    }
    return out;
}

void CityChooseViewController::getCityData()
{
    // The bundle's file never changes while the app runs: it is read once.
    static const QHash<QString, QStringList> bundled = [] {
        QFile file(Bundle::resourcePath(QStringLiteral("citydict.plist")));
        return file.open(QIODevice::ReadOnly) ? readCityDictionary(&file) : QHash<QString, QStringList>();
    }();
    m_cities = bundled;
    QStringList sorted = m_cities.keys();
    std::sort(sorted.begin(), sorted.end());
    m_keys << sorted;
    // The hot key is prepended after the sort, so the hot section is always section 0; its rows
    // are the fixed list from the constructor, not bundled data.
    m_keys.prepend(kHot);
    m_cities.insert(kHot, m_arrayHotCity);
}

void CityChooseViewController::viewDidLoad()
{
    setTitle(QStringLiteral("城市选择"));
    getCityData();
    m_table = new TableView(TableView::Style::Plain, this);
    m_table->setObjectName(QStringLiteral("cityTable"));
    m_table->setGeometry(rect());
    m_table->setBackgroundColor(Qt::white);
    m_table->setDelegate(this);
    m_table->setDataSource(this);
    m_table->show();
    navigationItem()->setLeftBarButtonItem(
        BarButton::withImage(QStringLiteral("top_btn_ic_back.png"), QSize(23, 23), [this] { leftClick(); }));
}

void CityChooseViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    // m_table is null until viewDidLoad runs.
    if (m_table)
        m_table->setGeometry(rect());
}

void CityChooseViewController::leftClick()
{
    // Goes back to the navigation root, while picking a city goes back only one screen.
    if (NavigationController *nav = navigationController())
        nav->popToRootViewController(true);
}

int CityChooseViewController::numberOfSections(TableView *)
{
    return int(m_keys.size());
}

int CityChooseViewController::numberOfRows(TableView *, int section)
{
    // A section out of range gives an empty key, which has no entry, so the count is 0.
    return int(m_cities.value(m_keys.value(section)).size());
}

QStringList CityChooseViewController::sectionIndexTitles(TableView *)
{
    return m_keys;
}

int CityChooseViewController::sectionForSectionIndexTitle(TableView *, const QString &, int index)
{
    // The index titles are m_keys itself, so title i is section i.
    return index;
}

int CityChooseViewController::heightForHeader(TableView *, int)
{
    return 20;
}

QWidget *CityChooseViewController::viewForHeader(TableView *, int section)
{
    auto *header = new View(QRect(0, 0, 320, 20));
    header->setBackgroundColor(QColor(0xD3, 0xD3, 0xD3));
    const QString key = m_keys.value(section);
    // The check uses contains, so the hot section shows a longer title while every other section
    // shows its key as it is.
    auto *label = new QLabel(key.contains(kHot) ? QStringLiteral("热门城市") : key, header);
    label->setGeometry(13, 0, 250, 20);
    label->setFont(Font::system(12));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(p);
    return header;
}

TableViewCell *CityChooseViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    const QString identifier = QStringLiteral("Cell");
    TableViewCell *cell = tableView->dequeueReusableCell(identifier);
    // Only a new cell is styled; a reused cell keeps that styling and just gets its text set
    // below.
    if (!cell) {
        cell = new TableViewCell(TableViewCell::Style::Default, identifier);
        cell->setBackgroundColor(Qt::transparent);
        cell->contentView()->setBackgroundColor(Qt::transparent);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        cell->textLabel()->setFont(Font::system(18));
        QPalette p = cell->textLabel()->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        cell->textLabel()->setPalette(p);
    }
    cell->textLabel()->setText(m_cities.value(m_keys.value(indexPath.section)).value(indexPath.row));
    return cell;
}

void CityChooseViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    TableViewCell *cell = tableView->cellForRow(indexPath);
    // When the table has no cell for the row, the same name is read from the data instead.
    const QString city = cell ? cell->textLabel()->text()
                              : m_cities.value(m_keys.value(indexPath.section)).value(indexPath.row);
    if (CityChooseViewControllerDelegate)
        CityChooseViewControllerDelegate->cellToButtonTextWithStr(city);
    if (NavigationController *nav = navigationController())
        nav->popViewController(true);
}
