/*
 * Drives the feedback page of the Mine tab through a MineTabSession against a faked backend. It
 * checks the checks made before sending, the hint that follows the contact kind, that sending
 * closes the page before the reply arrives, and that the 200-character limit on the opinion holds
 * through paste, undo, redo, drag and a clipboard that changes while it is read. init builds a
 * fresh session and cleanup drops it, so each test function and data row starts on a new harness.
 * Each test calls openFeedback first, then types, taps and reads toasts and titles through the
 * Driver. It then inspects the requests the backend recorded for addUserAdviceInfo.
 */
#include "account/SuggestionViewController.h"
#include "app/KvSimpleManager.h"
#include "support/AppHarness.h"
#include "support/ChangingText.h"
#include "support/MineTabSession.h"
#include "ui/TextView.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>

// Registers the reply type so it can serve as a QTest data column in
// sendsAndClosesBeforeTheReply_data and be fetched with QFETCH.
Q_DECLARE_METATYPE(BackendFake::Reply)

namespace {
// The placeholder shown over an empty opinion; tests check whether it is visible to tell whether
// the opinion holds any text.
const QString kOpinionHint = QStringLiteral("您的建议将是我们不断进步、成长的见证。感谢您对我们的支持!");
}

class TestFeedback : public QObject {
    Q_OBJECT
private:
    // Rebuilt by init and reset by cleanup; h and d reach through it, so they are only usable
    // between those two slots.
    std::unique_ptr<MineTabSession> s;
    AppHarness &h() { return s->harness(); }
    Driver &d() { return h().driver(); }
    // Looks the widget up by name on every call instead of caching it, since each test opens the
    // page anew; the cast yields null if the found widget is not a TextView.
    TextView *opinion() { return qobject_cast<TextView *>(d().find("opinion")); }

    // Reaches the page through the About entry and records a failure unless the title shows the
    // feedback page.
    void openFeedback()
    {
        QVERIFY(s->open({ "关于", "反馈意见" }));
        QCOMPARE(d().navigationTitle(), QStringLiteral("问题反馈"));
    }

    // An empty argument skips its step, so data rows can leave the opinion unwritten, keep the
    // default contact kind or leave the contact blank; the kind is tapped before the contact is
    // typed.
    void fill(const QString &text, const QString &kind, const QString &contact)
    {
        if (!text.isEmpty())
            QVERIFY(d().type("opinion", text));
        if (!kind.isEmpty())
            QVERIFY(d().tap(kind));
        if (!contact.isEmpty())
            QVERIFY(d().type("contact", contact));
    }

    // Sends the form with a mobile number; the opinion as the backend got it (none when nothing was sent).
    QString sentOpinion()
    {
        // Makes an accepted reply the default for this request, replacing any default set earlier
        // in the same test.
        h().backend().setDefault("addUserAdviceInfo", BackendFake::ok(QJsonArray()));
        // The number suits the default contact kind, which callers never change; a failed type,
        // tap or wait returns a null string, which cannot equal the non-empty opinion callers
        // expect.
        if (!d().type("contact", "13800138000") || !d().tap("submitButton") || !h().backend().waitForRequests(1))
            return QString();
        // Reads the first recorded request, so a caller must not have sent another one earlier in
        // the same test.
        return h().backend().requestsFor("addUserAdviceInfo").first().json.value("adviceContent").toString();
    }

private Q_SLOTS:
    // A new session per function and per data row keeps backend defaults, recorded requests and
    // navigation from carrying over between cases.
    void init() { s = std::make_unique<MineTabSession>(); }
    void cleanup() { s.reset(); }

    // Each row leaves the form incomplete or wrong for the chosen kind. The empty-opinion toast
    // wins even when a contact is given. An 11-digit mobile number is refused as an email, an
    // address is refused as a mobile, and a QQ number with a leading zero is refused.
    void checksBeforeSending_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("toast");
        QTest::newRow("nothing") << ""
                                 << ""
                                 << ""
                                 << "请输入您的反馈意见";
        QTest::newRow("contact only") << ""
                                      << ""
                                      << "13800138000"
                                      << "请输入您的反馈意见";
        QTest::newRow("no contact") << "good"
                                    << ""
                                    << ""
                                    << "请输入您的联系方式";
        QTest::newRow("short mobile") << "good"
                                      << ""
                                      << "1380013"
                                      << "请输入正确的联系方式";
        QTest::newRow("qq with leading 0") << "good"
                                           << "mine_btn_ic_feedqq"
                                           << "012345"
                                           << "请输入正确的联系方式";
        QTest::newRow("mobile as email") << "good"
                                         << "mine_btn_ic_feedemail"
                                         << "13800138000"
                                         << "请输入正确的联系方式";
        QTest::newRow("email as mobile") << "good"
                                         << "mine_btn_ic_feedphone"
                                         << "a@b.cn"
                                         << "请输入正确的联系方式";
    }
    void checksBeforeSending()
    {
        QFETCH(QString, text);
        QFETCH(QString, kind);
        QFETCH(QString, contact);
        QFETCH(QString, toast);
        // Every row expects its toast, the page still open, and no request recorded.
        openFeedback();
        fill(text, kind, contact);
        QVERIFY(d().tap("submitButton"));
        QCOMPARE(d().toast(), toast);
        QCOMPARE(d().navigationTitle(), QStringLiteral("问题反馈"));
        QVERIFY(h().backend().requestsFor("addUserAdviceInfo").isEmpty());
    }

    // Only the placeholder follows the kind: text typed under the default mobile kind stays when
    // QQ is chosen.
    void contactKindSetsTheHintAndKeepsTheText()
    {
        openFeedback();
        QVERIFY(d().isVisible("请输入您的手机号码"));
        QVERIFY(d().type("contact", "12345"));
        QVERIFY(d().tap("mine_btn_ic_feedqq"));
        QCOMPARE(qobject_cast<QLineEdit *>(d().find("contact"))->placeholderText(), QStringLiteral("请输入您的QQ号码"));
        QCOMPARE(qobject_cast<QLineEdit *>(d().find("contact"))->text(), QStringLiteral("12345"));
        QVERIFY(d().tap("mine_btn_ic_feedemail"));
        QCOMPARE(qobject_cast<QLineEdit *>(d().find("contact"))->placeholderText(), QStringLiteral("请输入您的Email"));
    }

    // Covers an accepted reply with an empty payload, one whose result is the number 1, a refusal
    // whose result is the string "0" and whose message becomes the toast, and a dropped connection
    // that shows the network toast.
    void sendsAndClosesBeforeTheReply_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("contact");
        QTest::addColumn<BackendFake::Reply>("reply");
        QTest::addColumn<QString>("toast");
        // A reply that drops the connection instead of answering; its other fields keep their
        // defaults.
        BackendFake::Reply dropped;
        dropped.dropConnection = true;
        QTest::newRow("accepted") << ""
                                  << "13800138000" << BackendFake::ok(QJsonArray()) << "提交成功";
        QTest::newRow("accepted, number")
            << "mine_btn_ic_feedqq"
            << "12345" << BackendFake::json(QJsonObject { { "result", 1 }, { "message", "ok" } }) << "提交成功";
        QTest::newRow("refused") << "mine_btn_ic_feedemail"
                                 << "a@b.cn"
                                 << BackendFake::json(
                                        QJsonObject { { "result", "0" }, { "message", "今日反馈次数已满" } })
                                 << "今日反馈次数已满";
        QTest::newRow("connection lost") << ""
                                         << "13800138000" << dropped << "连接已断开，请检查手机网络";
    }
    void sendsAndClosesBeforeTheReply()
    {
        QFETCH(QString, kind);
        QFETCH(QString, contact);
        QFETCH(BackendFake::Reply, reply);
        QFETCH(QString, toast);
        // Delays the reply by 300 ms so the checks below run while the request is still open,
        // proving the page pops and no toast shows before any answer.
        reply.delayMs = 300;
        h().backend().setDefault("addUserAdviceInfo", reply);
        openFeedback();
        fill("充电桩很好用", kind, contact);
        QVERIFY(d().tap("submitButton"));
        // The page is gone before the reply.
        QCOMPARE(d().navigationTitle(), QStringLiteral("关于"));
        QCOMPARE(d().toast(), QString());
        QVERIFY(h().backend().waitForRequests(1));
        const auto sent = h().backend().requestsFor("addUserAdviceInfo");
        QCOMPARE(sent.size(), 1);
        // adviceUser carries the contact and adviceContact a fixed value, whatever kind was
        // chosen; the rows cover the default kind, QQ and email.
        QCOMPARE(sent.first().json,
            (QJsonObject { { "adviceUser", contact }, { "adviceContact", "biaoti" },
                { "adviceContent", "充电桩很好用" }, { "reqtype", "02" } }));
        // The toast arrives after the page is gone and shows over the About page, which stays on
        // top.
        QVERIFY(d().waitFor([&] { return !d().toast().isEmpty(); }));
        QCOMPARE(d().toast(), toast);
        QCOMPARE(d().navigationTitle(), QStringLiteral("关于"));
    }

    void pastingPastTheLimitKeepsTheFirst200Characters()
    {
        openFeedback();
        QVERIFY(d().isVisible(kOpinionHint));
        QString pasted;
        // 230 characters go in as one paste against the 200 limit.
        for (int i = 0; i < 230; ++i)
            pasted += QChar(u'字' + (i % 7));
        QGuiApplication::clipboard()->setText(pasted);
        // Focuses the opinion before the shortcut, which is sent straight to the widget.
        d().tap(opinion());
        QTest::keyClick(opinion(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(opinion()->toPlainText(), pasted.left(200));
        // The hint does not stand over the text.
        QVERIFY(!d().isVisible(kOpinionHint));
        // Nothing more goes in; deleting a character lets one in again.
        QTest::keyClick(opinion(), Qt::Key_A);
        QCOMPARE(opinion()->toPlainText().size(), 200);
        QTest::keyClick(opinion(), Qt::Key_Backspace);
        QTest::keyClick(opinion(), Qt::Key_A);
        // Backspace removes the 200th character, so 199 pasted characters plus the typed a make
        // 200 again.
        QCOMPARE(opinion()->toPlainText(), pasted.left(199) + "a");
        // Keys typed at the front of a full opinion are refused; the text and the caret stay.
        d().pressKey(Qt::Key_Home, Qt::ControlModifier);
        QVERIFY(d().typeHere("xy"));
        QCOMPARE(opinion()->toPlainText(), pasted.left(199) + "a");
        d().pressKey(Qt::Key_Delete);
        QCOMPARE(opinion()->toPlainText(), pasted.mid(1, 198) + "a");
    }

    // Pasting from another program that empties or changes its clipboard as the paste reads it: what the paste read
    // goes in, or nothing, and what was typed stays; the backend gets the opinion as shown.
    void pastingFromAChangingClipboardKeepsWhatWasTyped_data()
    {
        QTest::addColumn<QStringList>("reads"); // the clipboard's text at each read; none: the clipboard is empty
        QTest::addColumn<bool>("overAll"); // pasted over the whole opinion, selected
        QTest::addColumn<QString>("pasted");
        // A null string, against the empty literal in the third row, so a read that finds no text
        // differs from a read that finds an empty one.
        const QString nothing;
        // 230 characters, over the limit, offered only on the second read; the expected text shows
        // that only the first read counts.
        const QString longText = QString(230, QChar(u'长'));
        QTest::newRow("a clipboard that holds nothing") << QStringList() << false << "";
        QTest::newRow("text listed, none given") << QStringList { nothing } << false << "";
        QTest::newRow("an empty text, over the whole opinion") << QStringList { "" } << true << "";
        QTest::newRow("emptied as it is read") << QStringList { "，排队太久", nothing } << false << "，排队太久";
        QTest::newRow("changed as it is read") << QStringList { "，排队太久", longText } << false << "，排队太久";
    }
    void pastingFromAChangingClipboardKeepsWhatWasTyped()
    {
        QFETCH(QStringList, reads);
        QFETCH(bool, overAll);
        QFETCH(QString, pasted);
        openFeedback();
        const QString typed = QStringLiteral("充电桩很好用");
        QVERIFY(d().type("opinion", typed));
        if (overAll)
            d().pressKey(Qt::Key_A, Qt::ControlModifier);
        if (reads.isEmpty())
            QGuiApplication::clipboard()->clear();
        else
            QGuiApplication::clipboard()->setMimeData(new ChangingText(reads));
        d().pressKey(Qt::Key_V, Qt::ControlModifier);
        // Only a non-empty paste over the selection replaces the typed text. In the third row
        // overAll is true but pasted is empty, so the typed text is expected unchanged.
        const QString shown = overAll && !pasted.isEmpty() ? pasted : typed + pasted;
        QCOMPARE(opinion()->toPlainText(), shown);
        QCOMPARE(sentOpinion(), shown);
        // Clears the clipboard so this row's mime data does not reach the next row or test.
        QGuiApplication::clipboard()->clear();
    }

    // Undo and redo after the limit has cut what went in: the opinion stays within 200 characters, the caret
    // inside it, Qt finds nothing out of range, and the backend gets the text as shown.
    void undoAndRedoStayWithinTheLimit_data()
    {
        QTest::addColumn<bool>("pasted"); // else typed key by key
        QTest::addColumn<int>("redoKey");
        QTest::addColumn<int>("redoModifiers");
        QTest::newRow("typed, Ctrl+Shift+Z") << false << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("typed, Ctrl+Y") << false << int(Qt::Key_Y) << int(Qt::ControlModifier);
        QTest::newRow("pasted, Ctrl+Shift+Z") << true << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier);
    }
    void undoAndRedoStayWithinTheLimit()
    {
        QFETCH(bool, pasted);
        QFETCH(int, redoKey);
        QFETCH(int, redoModifiers);
        // Turns any warning whose message starts with QText into a failure.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^QText")));
        openFeedback();
        QString letters;
        // 205 letters cycling a to z; with the three-character start that makes 208, so the limit
        // cuts 8 and full is ok plus the first 197 letters.
        for (int i = 0; i < 205; ++i)
            letters += QChar(u'a' + i % 26);
        const QString start = QStringLiteral("ok ");
        QVERIFY(d().type("opinion", start));
        if (pasted) {
            QGuiApplication::clipboard()->setText(letters);
            d().pressKey(Qt::Key_V, Qt::ControlModifier);
        } else {
            QVERIFY(d().typeHere(letters));
        }
        const QString full = (start + letters).left(200);
        QCOMPARE(opinion()->toPlainText(), full);
        auto consistent = [&] {
            const QString now = opinion()->toPlainText();
            // Consistent means a prefix of full, within the limit, with the caret at its end.
            return now.size() <= 200 && full.startsWith(now) && opinion()->textCursor().position() == now.size();
        };
        // One undo step; typed text may come off in one or more steps, so only a shrink and
        // consistency are required unless the text was pasted.
        d().pressKey(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(opinion()->toPlainText().size() < 200);
        QVERIFY(consistent());
        // A pasted text came in as one step.
        if (pasted)
            QCOMPARE(opinion()->toPlainText(), start);
        d().pressKey(Qt::Key(redoKey), Qt::KeyboardModifiers(redoModifiers));
        QCOMPARE(opinion()->toPlainText(), full);
        QVERIFY(consistent());
        // Typing on the redone, full opinion adds nothing, and the full text is what gets sent.
        d().typeHere("xyz");
        QCOMPARE(opinion()->toPlainText(), full);
        QCOMPARE(sentOpinion(), full);
    }

    // Words dragged within a full opinion move: all 200 characters stay, and the backend gets them in their new order.
    void draggingWordsWithinAFullOpinionMovesThem()
    {
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QSKIP("offscreen, a drag never drops; this runs under Xvfb");
        openFeedback();
        const QString rest = QString(190, QChar(u'好'));
        // "move this " is 10 characters, so with 190 more the opinion sits exactly at the limit.
        QVERIFY(d().type("opinion", "move this " + rest));
        QCOMPARE(opinion()->toPlainText().size(), 200);
        // Drags characters 0 to 5, "move" and its space, to position 200; the move is expected to
        // succeed although inserting 5 characters into a full opinion would be refused.
        QVERIFY(d().dragText(opinion(), 0, 5, opinion(), 200));
        const QString moved = "this " + rest + "move ";
        QCOMPARE(opinion()->toPlainText(), moved);
        QCOMPARE(sentOpinion(), moved);
    }

    // A paste from the opinion's context menu, or with the middle button where the window system has a selection to
    // paste, leaves the keyboard with the opinion: typing goes on there.
    void pastingWithTheMouseKeepsTheKeyboard_data()
    {
        QTest::addColumn<bool>("menu"); // else the middle button
        QTest::newRow("粘贴 from the menu") << true;
        QTest::newRow("middle button") << false;
    }
    void pastingWithTheMouseKeepsTheKeyboard()
    {
        QFETCH(bool, menu);
        openFeedback();
        QVERIFY(d().type("opinion", "ab"));
        QClipboard *clipboard = QGuiApplication::clipboard();
        QString pasted;
        // The menu path always has clipboard text. The middle button pastes only where the window
        // system supports a selection; elsewhere pasted stays empty and the click must add
        // nothing.
        if (menu) {
            clipboard->setText("XY");
            QVERIFY(d().chooseFromMenu(opinion(), QStringLiteral("粘贴")));
            pasted = "XY";
        } else {
            if (clipboard->supportsSelection()) {
                clipboard->setText("XY", QClipboard::Selection);
                pasted = "XY";
            }
            d().click(opinion(), Qt::MiddleButton);
        }
        QCOMPARE(opinion()->toPlainText(), "ab" + pasted);
        // Focus and editing must stay on the opinion after the mouse paste, so the cd typed next
        // lands there.
        QCOMPARE(QApplication::focusWidget(), opinion());
        QVERIFY(opinion()->isEditing());
        QVERIFY(d().typeHere("cd"));
        QCOMPARE(opinion()->toPlainText(), "ab" + pasted + "cd");
    }

    void hintShowsOnlyWhileTheOpinionIsEmpty()
    {
        openFeedback();
        QVERIFY(d().type("opinion", "ab"));
        QVERIFY(!d().isVisible(kOpinionHint));
        // Two backspaces empty the two-character opinion, and the hint must return.
        QTest::keyClick(opinion(), Qt::Key_Backspace);
        QTest::keyClick(opinion(), Qt::Key_Backspace);
        QVERIFY(d().isVisible(kOpinionHint));
    }
};

QTEST_MAIN(TestFeedback)
#include "tst_feedback.moc"
