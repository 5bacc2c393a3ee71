/*
 * Drives the common-questions page through a MineTabSession and checks three things: how its three
 * fixed questions open and close their answers, how answer rows size to their text, and how the
 * background question download behaves. Each test gets a fresh session from init and drops it in
 * cleanup, so no state crosses tests. The page is reached through openQuestions, which taps two
 * menu entries and then requires the top screen to be a ConcerningViewController; every later
 * helper reads that top screen. The last pair of tests checks QuestionModel on its own, with no
 * page involved.
 */
#include "account/ConcerningViewController.h"
#include "account/QuestionModel.h"
#include "app/KvSimpleManager.h"
#include "support/AppHarness.h"
#include "support/MineTabSession.h"
#include "ui/ImageView.h"
#include "ui/TableView.h"

#include <QtTest>

// Lets a BackendFake::Reply travel as a QTest data column in failedRequestsChangeNothing_data.
Q_DECLARE_METATYPE(BackendFake::Reply)

namespace {
// Exact question and answer texts the driver looks up on screen; the leading spaces are part of
// each text.
const QString kQ1 = QStringLiteral("  1.如何在Ampora手机App开户?");
const QString kQ2 = QStringLiteral("  2.获取充电服务的途径有哪些?");
const QString kQ3 = QStringLiteral("  3.为什么我智能电卡会被锁定，怎么解锁?");
const QString kA1 = QStringLiteral("A:您好,使用手机号在Ampora手机APP进行注册,通过手机短信验证的方式,快速完成开户操作。"
                                   "同一手机号只能注册一个平台用户。");
const QString kA2
    = QStringLiteral(" A:您好,目前您可以通过登录Ampora服务平台网站、Ampora服务平台APP二种方式获取充电服务。");
} // namespace

class TestQuestions : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<MineTabSession> s;
    AppHarness &h() { return s->harness(); }
    Driver &d() { return h().driver(); }
    ConcerningViewController *page() { return qobject_cast<ConcerningViewController *>(d().topScreen()); }
    // Looks up the arrow view by the object name arrow0, arrow1 and so on, and returns its image
    // name. When no such view exists it returns an empty string, so a missing arrow fails the
    // comparison instead of crashing.
    QString arrow(int section)
    {
        auto *view = qobject_cast<ImageView *>(d().find(QStringLiteral("arrow%1").arg(section)));
        return view ? view->imageName() : QString();
    }
    TableView *table() { return page()->findChild<TableView *>(); }

    // QVERIFY returns only from this helper, so the calling test keeps running after a failure and
    // page() may then be null in its later steps.
    void openQuestions()
    {
        QVERIFY(s->open({ "关于", "常见问题" }));
        QVERIFY(page());
    }

private Q_SLOTS:
    // A new session per test keeps taps and opened sections from leaking between tests.
    void init() { s = std::make_unique<MineTabSession>(); }
    void cleanup() { s.reset(); }

    void questionsOpenAndCloseTheirAnswers()
    {
        // All three questions start closed with a down arrow. Answers then toggle independently,
        // and each section's arrow follows its own state.
        openQuestions();
        for (const QString &q : { kQ1, kQ2, kQ3 })
            QVERIFY(d().isVisible(q));
        QVERIFY(!d().isVisible(kA1));
        QCOMPARE(arrow(0), QStringLiteral("DownAccessory"));

        QVERIFY(d().tap(kQ1));
        QVERIFY(d().isVisible(kA1));
        QCOMPARE(arrow(0), QStringLiteral("UpAccessory"));
        // A second answer opens beside the first.
        QVERIFY(d().tap(kQ2));
        QVERIFY(d().isVisible(kA1));
        QVERIFY(d().isVisible(kA2));

        QVERIFY(d().tap(kQ1));
        QVERIFY(!d().isVisible(kA1));
        QVERIFY(d().isVisible(kA2));
        QCOMPARE(arrow(0), QStringLiteral("DownAccessory"));
        QCOMPARE(arrow(1), QStringLiteral("UpAccessory"));
        // Sections 0 and 1 were opened and then 0 was closed, so only section 1 is open and
        // treeOpenArray holds the single string "1".
        QCOMPARE(page()->treeOpenArray, QStringList { "1" });
    }

    void eachAnswerIsAsHighAsItsOwnText()
    {
        openQuestions();
        // The long third answer first, then the short second one.
        QVERIFY(d().tap(kQ3));
        QVERIFY(d().tap(kQ2));
        // Each answer is row 0 of its question's section, so section 2 is the third question and
        // section 1 the second.
        const int third = table()->rectForRow({ 2, 0 }).height();
        const int second = table()->rectForRow({ 1, 0 }).height();
        QVERIFY2(third > second, qPrintable(QStringLiteral("%1 vs %2").arg(third).arg(second)));
        // Every line of the answer fits in its row.
        for (int s : { 1, 2 }) {
            QWidget *cell = table()->cellForRow({ s, 0 });
            QVERIFY(cell);
            auto *label = cell->findChild<QLabel *>();
            // heightForWidth at the label's current width gives the height its wrapped text needs,
            // and that height must not exceed the cell's.
            QVERIFY(label->heightForWidth(label->width()) <= cell->height());
        }
    }

    void commonQuestionsAreAskedForAndKept()
    {
        // The single fake question carries an extra key, so the download must ignore fields it
        // does not know.
        h().backend().setDefault("queryCommonQuestion",
            BackendFake::ok(QJsonArray { QJsonObject { { "title", "问" }, { "content", "答" }, { "extra", 1 } } }));
        openQuestions();
        // The download runs after the page opens, so the test waits for the list instead of
        // checking at once.
        QVERIFY(d().waitFor([&] { return page()->downloadedQuestions().size() == 1; }));
        const auto requests = h().backend().requestsFor("queryCommonQuestion");
        QCOMPARE(requests.size(), 1);
        // The request asks for page 1 with a page size of 10.
        QCOMPARE(requests.first().json, (QJsonObject { { "page", 1 }, { "pageSize", 10 } }));
        QCOMPARE(page()->downloadedQuestions().first().title, QStringLiteral("问"));
        // The fixed questions stay what the page shows.
        QCOMPARE(table()->numberOfSections(), 3);
        QVERIFY(!d().isVisible("问"));
    }

    void failedRequestsChangeNothing_data()
    {
        // Three failures: a dropped connection, a JSON reply refused with result "0" that still
        // carries data, and an HTML body that is not JSON.
        QTest::addColumn<BackendFake::Reply>("reply");
        BackendFake::Reply dropped;
        dropped.dropConnection = true;
        QTest::newRow("unreachable") << dropped;
        QTest::newRow("refused") << BackendFake::json(QJsonObject { { "result", "0" }, { "message", "服务繁忙" },
            { "data", QJsonArray { QJsonObject { { "title", "旧问题" } } } } });
        QTest::newRow("not json") << BackendFake::Reply { 200, "text/html", "<html/>", 0, false, false };
    }
    void failedRequestsChangeNothing()
    {
        QFETCH(BackendFake::Reply, reply);
        h().backend().setDefault("queryCommonQuestion", reply);
        openQuestions();
        QVERIFY(h().backend().waitForRequests(1));
        // A predicate that never holds makes waitFor just let events run until the timeout, which
        // gives any late toast or alert time to appear.
        d().waitFor([] { return false; }, 200);
        QCOMPARE(d().toast(), QString());
        QCOMPARE(d().alertCount(), 0);
        // Even the data in the refused reply must not be taken into the list.
        QVERIFY(page()->downloadedQuestions().isEmpty());
        // The fixed questions must still open after the failure.
        QVERIFY(d().tap(kQ2));
        QVERIFY(d().isVisible(kA2));
    }

    void questionModelTakesTextsAndNumbers_data()
    {
        // Strings pass through and numbers become their decimal text. Every other JSON type,
        // including a missing key, gives an empty string.
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("text") << QJsonValue("如何充值") << "如何充值";
        QTest::newRow("integer") << QJsonValue(42) << "42";
        QTest::newRow("fraction") << QJsonValue(2.5) << "2.5";
        QTest::newRow("boolean") << QJsonValue(true) << "";
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "";
        QTest::newRow("object") << QJsonValue(QJsonObject { { "a", 1 } }) << "";
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "";
    }
    void questionModelTakesTextsAndNumbers()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QString, text);
        QJsonObject dic { { "unknown", "x" } };
        // Undefined stands for a missing key, so title and content are left out rather than
        // inserted. The "unknown" key checks that extra fields are ignored.
        if (!value.isUndefined()) {
            dic.insert("title", value);
            dic.insert("content", value);
        }
        const QuestionModel model(dic);
        QCOMPARE(model.title, text);
        QCOMPARE(model.content, text);
    }
};

QTEST_MAIN(TestQuestions)
#include "tst_questions.moc"
