/*
 * Drives ScrollView paging, PageControl, TableView and the pull-to-refresh header and footer
 * through real mouse and wheel events on a shown Window. Time comes from a ManualClock installed
 * as the Scheduler for the whole run, so drag speeds and animations depend only on clock advances.
 * Animations are made instant before each test unless a test turns that off. Pages builds three
 * window-wide pages with dots that follow the scroll view, and List builds a table whose header
 * and footer count their callbacks. Each test checks offsets, pages, signals and the header or
 * footer state text.
 */
#include "support/ManualClock.h"
#include "ui/Animations.h"
#include "ui/PageControl.h"
#include "ui/RefreshFooter.h"
#include "ui/RefreshHeader.h"
#include "ui/ScrollView.h"
#include "ui/TableView.h"
#include "ui/Window.h"

#include <QLabel>
#include <QtTest>

namespace {
// These helpers send events to the window handle in window coordinates, so targets inside child
// widgets must be mapped into the window first.
void press(Window &window, QPoint p)
{
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, p);
}
void moveTo(Window &window, QPoint p)
{
    QTest::mouseMove(window.windowHandle(), p);
}
void release(Window &window, QPoint p)
{
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, p);
}
void tap(Window &window, QPoint p)
{
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, p);
}
// Sends a wheel event straight to the widget with a vertical angle delta. 120 is one notch, and
// negative values move the content forward.
void wheel(QWidget *target, int angle)
{
    QWheelEvent event(QPointF(10, 10), target->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, angle), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// Three full-window pages with a label each, and the dots over them.
struct Pages {
    Window window;
    ScrollView *scroll = new ScrollView(&window);
    PageControl *dots = new PageControl(&window);

    Pages()
    {
        // With paging, each page is as wide as the scroll view, here the whole window, so page n
        // sits at offset n × kWidth.
        scroll->setGeometry(window.rect());
        scroll->setPagingEnabled(true);
        for (int i = 0; i < 3; ++i)
            scroll->addPage(new QLabel(QStringLiteral("page %1").arg(i)));
        dots->setGeometry(0, Window::kHeight - 50, Window::kWidth, 30);
        // follow keeps the dots and the scroll view in step in both directions, as later checks
        // after scrolls and dot taps show.
        dots->follow(scroll);
        window.show();
        // QVERIFY here only returns from the constructor, but a failure is still recorded for the
        // running test.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

// Rows of text under a real window.
class Rows : public TableViewDataSource {
public:
    int count = 30;
    int numberOfRows(TableView *, int) override { return count; }
    // Cells are reused by identifier, and a new one is made only when the table has none to hand
    // back.
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override
    {
        TableViewCell *cell = table->dequeueReusableCell(QStringLiteral("Cell"));
        if (!cell)
            cell = new TableViewCell(TableViewCell::Style::Default, QStringLiteral("Cell"));
        cell->textLabel()->setText(QString::number(path.row));
        return cell;
    }
};

struct List {
    Window window;
    Rows rows;
    TableView *table = new TableView(TableView::Style::Plain, &window);
    int refreshes = 0;
    int loads = 0;
    // As a page does that asks and says so with its own HUD.
    bool endsLoadingAtOnce = false;
    // Both callbacks only count, except that the footer's also ends the load at once when
    // endsLoadingAtOnce is set, so the next pass over the end can load again.
    RefreshHeader *header = new RefreshHeader(table, [this] { ++refreshes; });
    RefreshFooter *footer = new RefreshFooter(table, [this] {
        ++loads;
        if (endsLoadingAtOnce)
            footer->endRefreshing();
    });

    explicit List(int count = 30)
    {
        rows.count = count;
        // The table starts 64 pixels down, so its viewport is that much shorter than the window.
        table->setGeometry(0, 64, Window::kWidth, Window::kHeight - 64);
        table->setDataSource(&rows);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QPoint middle() const { return table->mapTo(&window, table->rect().center()); }
    QPoint footerCentre() const { return footer->mapTo(&window, footer->rect().center()); }
    // This is the largest content offset: the rows plus the footer's height, less the viewport
    // height, so at end() the footer is fully in view.
    int end() const { return table->contentSize().height() + RefreshFooter::kHeight - table->viewport()->height(); }
    // Drags from the table's middle by dy in equal steps. A negative dy pushes the content up
    // toward the end.
    void drag(int dy, int steps)
    {
        const QPoint start = middle();
        press(window, start);
        for (int i = 1; i <= steps; ++i)
            moveTo(window, start + QPoint(0, dy * i / steps));
        release(window, start + QPoint(0, dy));
    }
};
} // namespace

class TestScrollView : public QObject {
    Q_OBJECT
private:
    ManualClock m_clock;

private Q_SLOTS:
    // Installed once for the whole run, so every scroll view and animation reads this clock.
    void initTestCase() { Scheduler::setInstance(&m_clock); }
    void init() { Animations::setInstant(true); }

    void dragSnapsToAWholePage_data()
    {
        QTest::addColumn<int>("distance");
        QTest::addColumn<int>("msPerStep");
        QTest::addColumn<int>("page");
        // A 200-pixel drag passes half a page and turns it, while 150 does not. Sixty pixels in 30
        // ms is quick enough to count as a flick even though it is short.
        QTest::newRow("short and slow: stays") << 150 << 200 << 0;
        QTest::newRow("past half: next page") << 200 << 200 << 1;
        QTest::newRow("short quick flick: next page") << 60 << 10 << 1;
    }
    void dragSnapsToAWholePage()
    {
        QFETCH(int, distance);
        QFETCH(int, msPerStep);
        QFETCH(int, page);
        Pages pages;
        QSignalSpy changed(pages.scroll, &ScrollView::pageChanged);
        QSignalSpy decelerated(pages.scroll, &ScrollView::didEndDecelerating);
        const QPoint start(300, 300);
        press(pages.window, start);
        for (int i = 1; i <= 3; ++i) {
            // Advancing before each move gives the drag a duration the scroll view can measure: 3
            // × msPerStep in all.
            m_clock.advance(msPerStep);
            moveTo(pages.window, start - QPoint(distance * i / 3, 0));
        }
        release(pages.window, start - QPoint(distance, 0));

        QCOMPARE(pages.scroll->currentPage(), page);
        QCOMPARE(pages.scroll->contentOffset(), QPoint(page * Window::kWidth, 0));
        QCOMPARE(pages.dots->currentPage(), page);
        // pageChanged fires only when the page really changes, but didEndDecelerating fires once
        // for the drag either way.
        QCOMPARE(changed.count(), page == 0 ? 0 : 1);
        QCOMPARE(decelerated.count(), 1);
    }

    void dragNeverPassesTheLastPage()
    {
        Pages pages;
        pages.scroll->setCurrentPage(2);
        QCOMPARE(pages.dots->currentPage(), 2);
        press(pages.window, QPoint(300, 300));
        moveTo(pages.window, QPoint(200, 300));
        // The finger travels 280 pixels in all, from x 300 to 20, all of it beyond the last page.
        moveTo(pages.window, QPoint(20, 300));
        // Past the end the pages follow at half speed.
        QCOMPARE(pages.scroll->contentOffset().x(), 2 * Window::kWidth + 140);
        release(pages.window, QPoint(20, 300));
        // On release the content springs back to the last page and the page stays 2.
        QCOMPARE(pages.scroll->contentOffset(), QPoint(2 * Window::kWidth, 0));
        QCOMPARE(pages.scroll->currentPage(), 2);
    }

    void wheelTurnsOnePageAtATime()
    {
        Pages pages;
        wheel(pages.scroll, -120);
        QCOMPARE(pages.scroll->currentPage(), 1);
        // A half notch alone does not turn the page, but two halves add up to a full notch and do.
        wheel(pages.scroll, -60);
        QCOMPARE(pages.scroll->currentPage(), 1);
        wheel(pages.scroll, -60);
        QCOMPARE(pages.scroll->currentPage(), 2);
        // A positive notch turns back one page, and the dots follow.
        wheel(pages.scroll, 120);
        QCOMPARE(pages.scroll->currentPage(), 1);
        QCOMPARE(pages.dots->currentPage(), 1);
    }

    void animatedPageChangeRunsOnTheClock()
    {
        Animations::setInstant(false);
        Pages pages;
        QSignalSpy changed(pages.scroll, &ScrollView::pageChanged);
        // Right after the call nothing has moved. The offset advances only as the manual clock
        // does, and pageChanged waits until the animation has finished, 350 ms in.
        pages.scroll->setCurrentPage(1, true);
        QCOMPARE(pages.scroll->contentOffset().x(), 0);
        m_clock.advance(100);
        const int midway = pages.scroll->contentOffset().x();
        QVERIFY(midway > 0 && midway < Window::kWidth);
        QCOMPARE(changed.count(), 0);
        m_clock.advance(250);
        QCOMPARE(pages.scroll->contentOffset().x(), Window::kWidth);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toInt(), 1);
        QCOMPARE(pages.dots->currentPage(), 1);
    }

    void tappingBesideTheCurrentDotTurnsThePage()
    {
        Pages pages;
        const QRect current = pages.dots->dotRect(0);
        // A tap 30 pixels right of the current dot turns one page forward, and a tap 30 pixels
        // left of a dot turns one back.
        tap(pages.window, pages.dots->mapTo(&pages.window, current.center() + QPoint(30, 0)));
        QCOMPARE(pages.scroll->currentPage(), 1);
        QCOMPARE(pages.dots->currentPage(), 1);
        tap(pages.window, pages.dots->mapTo(&pages.window, pages.dots->dotRect(1).center() - QPoint(30, 0)));
        QCOMPARE(pages.scroll->currentPage(), 0);
        // Nothing lies before the first page.
        tap(pages.window, pages.dots->mapTo(&pages.window, pages.dots->dotRect(0).center() - QPoint(30, 0)));
        QCOMPARE(pages.scroll->currentPage(), 0);
    }

    void pullDownRefreshesOnlyPastTheHeader_data()
    {
        // At half speed, a pull of 100 moves the content 50 and a pull of 120 moves it 60. Only
        // the second goes far enough to arm the refresh, as the state text shows before release.
        QTest::addColumn<int>("pull");
        QTest::addColumn<QString>("whilePulling");
        QTest::addColumn<int>("refreshes");
        // The content follows the finger at half speed above the top.
        QTest::newRow("short pull") << 100 << QStringLiteral("下拉可以刷新") << 0;
        QTest::newRow("long pull") << 120 << QStringLiteral("松开立即刷新") << 1;
    }
    void pullDownRefreshesOnlyPastTheHeader()
    {
        QFETCH(int, pull);
        QFETCH(QString, whilePulling);
        QFETCH(int, refreshes);
        List list;
        QCOMPARE(list.header->stateText(), QStringLiteral("下拉可以刷新"));
        const QPoint start = list.middle();
        press(list.window, start);
        moveTo(list.window, start + QPoint(0, pull / 2));
        moveTo(list.window, start + QPoint(0, pull));
        QCOMPARE(list.header->stateText(), whilePulling);
        // The header sits above the rows and is seen only while the content is pulled down.
        QVERIFY(list.header->isVisibleTo(&list.window));
        release(list.window, start + QPoint(0, pull));

        QCOMPARE(list.refreshes, refreshes);
        if (!refreshes) {
            QCOMPARE(list.table->contentOffset().y(), 0);
            return;
        }
        QCOMPARE(list.header->stateText(), QStringLiteral("正在刷新数据中..."));
        // While refreshing, the content rests one header height down, so the header's top lines up
        // with the viewport's top.
        QCOMPARE(list.table->contentOffset().y(), -RefreshHeader::kHeight);
        QCOMPARE(list.header->mapTo(list.table->viewport(), QPoint(0, 0)).y(), 0);

        // Ending restores the idle text and offset and does not call back again.
        list.header->endRefreshing();
        QCOMPARE(list.header->stateText(), QStringLiteral("下拉可以刷新"));
        QCOMPARE(list.table->contentOffset().y(), 0);
        QCOMPARE(list.refreshes, 1);
    }

    void beginRefreshingCallsBackOnce()
    {
        List list;
        // A second beginRefreshing while one runs neither calls back nor moves the content
        // further.
        list.header->beginRefreshing();
        list.header->beginRefreshing();
        QCOMPARE(list.refreshes, 1);
        QVERIFY(list.header->isRefreshing());
        QCOMPARE(list.table->contentOffset().y(), -RefreshHeader::kHeight);
        list.header->endRefreshing();
        // Ending leaves no top inset behind.
        QCOMPARE(list.table->contentInset().top(), 0);
    }

    void footerLoadsMoreAtTheEnd()
    {
        List list;
        QCOMPARE(list.footer->stateText(), QStringLiteral("点击或上拉加载更多"));
        // Ten pixels short of the end nothing loads. One notch scrolls past that, the offset is
        // clamped to end(), and reaching it triggers the load.
        list.table->setContentOffset(QPoint(0, list.end() - 10));
        QCOMPARE(list.loads, 0);
        wheel(list.table->viewport(), -120);
        QCOMPARE(list.table->contentOffset().y(), list.end());
        QCOMPARE(list.loads, 1);
        QCOMPARE(list.footer->stateText(), QStringLiteral("正在加载更多的数据..."));
        // Loading already: more scrolling asks for nothing more.
        list.table->setContentOffset(QPoint(0, list.end() - 40));
        list.table->setContentOffset(QPoint(0, list.end()));
        QCOMPARE(list.loads, 1);

        list.rows.count = 60;
        list.table->reloadData();
        list.footer->endRefreshing();
        QCOMPARE(list.footer->stateText(), QStringLiteral("点击或上拉加载更多"));
        // The check expects the footer 60 × 44 = 2640 pixels into the content, just below the
        // reloaded rows, shifted by the current offset.
        QCOMPARE(list.footer->y(), 60 * 44 - list.table->contentOffset().y());
        // end() grew with the content, so reaching it again loads a second time.
        list.table->setContentOffset(QPoint(0, list.end()));
        QCOMPARE(list.loads, 2);
    }

    // However many steps a drag past the end takes, it loads once; the next drag loads once more.
    void footerLoadsOncePerDrag()
    {
        List list;
        list.endsLoadingAtOnce = true;
        // Reaching the end loads, and the footer ends at once, which re-arms it.
        list.table->setContentOffset(QPoint(0, list.end()));
        QCOMPARE(list.loads, 1);
        // Thirty moves past the end give a single load, and after release the content is back at
        // end().
        list.drag(-150, 30);
        QCOMPARE(list.loads, 2);
        QCOMPARE(list.table->contentOffset().y(), list.end());
        list.drag(-150, 30);
        QCOMPARE(list.loads, 3);
        // Scrolled back and down again, it loads again.
        list.table->setContentOffset(QPoint(0, list.end() - 100));
        list.table->setContentOffset(QPoint(0, list.end()));
        QCOMPARE(list.loads, 4);
    }

    void footerWithNoMoreDataStaysQuiet()
    {
        List list;
        // With no more data, neither reaching the end nor tapping the footer loads.
        // resetNoMoreData makes a tap load again.
        list.footer->endRefreshingWithNoMoreData();
        QCOMPARE(list.footer->stateText(), QStringLiteral("已经全部加载完毕"));
        list.table->setContentOffset(QPoint(0, list.end()));
        tap(list.window, list.footerCentre());
        QCOMPARE(list.loads, 0);

        list.footer->resetNoMoreData();
        QCOMPARE(list.footer->stateText(), QStringLiteral("点击或上拉加载更多"));
        tap(list.window, list.footerCentre());
        QCOMPARE(list.loads, 1);
        QCOMPARE(list.footer->stateText(), QStringLiteral("正在加载更多的数据..."));
    }

    void shortListLoadsMoreWhenPushedUp()
    {
        // Three rows do not fill the table, yet pushing them up 80 pixels still loads once, and
        // the content settles back at offset 0.
        List list(3);
        const QPoint start = list.middle();
        press(list.window, start);
        moveTo(list.window, start - QPoint(0, 40));
        moveTo(list.window, start - QPoint(0, 80));
        release(list.window, start - QPoint(0, 80));
        QCOMPARE(list.loads, 1);
        QCOMPARE(list.table->contentOffset().y(), 0);
    }
};

QTEST_MAIN(TestScrollView)
#include "tst_scrollview.moc"
