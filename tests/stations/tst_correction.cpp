/*
 * Tests the charging-station error-report form: the values it starts with, the verified-user name
 * lookup, the order of its checks, length limits on pasted and typed text with undo and redo,
 * dragging text out of the remark, the contact field's menu, and submission with its delay,
 * success, refusal and network failure. open() pushes a prefilled form straight onto a logged-in
 * map screen, while openFromTheMap() reaches it through the UI with backend replies queued ahead
 * of each request. Every test function starts from a new harness made in init and dropped in
 * cleanup.
 */
#include "StationsFixture.h"

#include "stations/CorrectionViewController.h"
#include "ui/ActivityView.h"
#include "ui/MarqueeLabel.h"
#include "ui/TextField.h"
#include "ui/TextView.h"

#include <QAbstractEventDispatcher>
#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QtTest>

using namespace StationsFixture;

class TestCorrection : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<AppHarness> h;
    ChargingViewController *map = nullptr;
    Driver &d() { return h->driver(); }
    // Null when something other than the form is on top; tests use it to check that a refused or
    // failed submission leaves the form in place.
    CorrectionViewController *form() { return qobject_cast<CorrectionViewController *>(d().topScreen()); }

    // Tests expect the contact name shown to come from the account when unverified and from the
    // authentication reply when verified, never from the contactName put in here.
    CorrectionViewController *open(bool verified, const QString &name = "望京站")
    {
        QJsonObject user = account();
        user.insert("isRealname", verified ? "1" : "0");
        user.insert("contactName", "李四");
        map = launch(*h, true, user);
        auto *page = new CorrectionViewController;
        page->stakeName = name;
        page->stakePointAddr = "北京市朝阳区望京街10号";
        page->alternatingNum = "4";
        page->directNum = "2";
        page->parkingPlace = "地下";
        page->parkingFee = "免费";
        page->openTime = "00:00-24:00";
        push(map, page);
        // Lets work started by the push finish before a test reads the fields.
        settle(*h);
        return page;
    }
    // As a person gets there: the map tab's nearby list, a station's card, its error-report button.
    CorrectionViewController *openFromTheMap(const QJsonObject &record = station("望京站"))
    {
        map = launch(*h, true);
        // The user's position is set before the list tap that sends getStakeList.
        TqTools *tools = TqTools::shanreQueltInstance();
        tools->user_lat = "39.990000";
        tools->user_lon = "116.480000";
        // Each reply is queued before the tap that sends its request, so the fake has the answer
        // ready when the request goes out.
        h->backend().enqueue("getStakeList", BackendFake::ok(QJsonArray { record }));
        // Any step that fails returns null, and every caller checks the result with QVERIFY before
        // using it.
        if (!d().tap("My_list") || !d().waitFor([&] { return d().isVisible("望京站"); }))
            return nullptr;
        h->backend().enqueue("queryByStationName", BackendFake::ok(QJsonArray {}));
        if (!d().tap("望京站"))
            return nullptr;
        waitFor(*h, "queryByStationName");
        // Advances the app clock 100 ms per poll until no activity view is shown, since the card's
        // report button is only tapped after loading ends.
        d().waitFor([&] {
            d().advance(100);
            return !ActivityView::current();
        });
        if (!d().tap("我要纠错"))
            return nullptr;
        settle(*h);
        return form();
    }
    // Goes through the clipboard and Ctrl+V into the focused widget, so the text arrives as a
    // user's paste and meets the same limits, unlike setText.
    void paste(const QString &field, const QString &text)
    {
        QGuiApplication::clipboard()->setText(text);
        QVERIFY(d().tap(field));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    }

private Q_SLOTS:
    void init() { h = std::make_unique<AppHarness>(); }
    void cleanup()
    {
        map = nullptr;
        h.reset();
    }

    void formStartsWithTheStationsValues()
    {
        CorrectionViewController *page = open(false);
        QCOMPARE(d().navigationTitle(), QStringLiteral("我要纠错"));
        QCOMPARE(page->stationNameLabel()->text(), QStringLiteral("望京站"));
        QCOMPARE(page->addressTextField->toPlainText(), QStringLiteral("北京市朝阳区望京街10号"));
        QCOMPARE(page->jiaoliuTextField->text(), QStringLiteral("4"));
        QCOMPARE(page->zhiliuTextField->text(), QStringLiteral("2"));
        QCOMPARE(page->parkPlaceLable->text(), QStringLiteral("地下"));
        QCOMPARE(page->parkMoneyTextField->text(), QStringLiteral("免费"));
        QCOMPARE(page->openTimeTextField->text(), QStringLiteral("00:00-24:00"));
        // Not verified: the account's name and mobile number.
        QCOMPARE(page->conectNameTextField->toPlainText(), QStringLiteral("张三"));
        QCOMPARE(page->conectTypeTextField->text(), QStringLiteral("13800138000"));
        // An unverified user never triggers the authentication lookup.
        QVERIFY(h->backend().requestsFor("queryAuthenticationInfo").isEmpty());
    }

    void verifiedUserGetsTheVerifiedName()
    {
        h->backend().setDefault("queryAuthenticationInfo",
                                BackendFake::json(QJsonObject{{"result", "0"}, {"data", QJsonObject{{"contactName", "王五"}}}}));
        CorrectionViewController *page = open(true);
        // The lookup's body carries only the account's mobile number.
        QCOMPARE(waitFor(*h, "queryAuthenticationInfo").json, (QJsonObject{{"mobile", "13800138000"}}));
        QVERIFY(d().waitFor([&] { return page->conectNameTextField->toPlainText() == QStringLiteral("王五"); }));
        // The verified path leaves the mobile field empty, so submitting stops at the mobile
        // check.
        QCOMPARE(page->conectTypeTextField->text(), QString());
        QVERIFY(d().tap("submitButton"));
        QCOMPARE(d().toast(), QStringLiteral("联系方式必填"));
    }

    void checksInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("toast");
        // Each row fills one more field than the one before, and the toast names the first check
        // that fails, so the rows prove the order: contact, mobile, mobile format, station name.
        QTest::newRow("no contact") << "" << "" << "" << "联系人必填";
        QTest::newRow("no mobile") << "张三" << "" << "" << "联系方式必填";
        QTest::newRow("bad mobile") << "张三" << "12345" << "" << "请输入正确的手机号码";
        QTest::newRow("no station") << "张三" << "13800138000" << "" << "充电点必填";
    }
    void checksInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, mobile);
        QFETCH(QString, station);
        QFETCH(QString, toast);
        // The station name comes from the row, empty in every one, so only the checks before it
        // can pass.
        CorrectionViewController *page = open(false, station);
        page->conectNameTextField->setText(name);
        page->conectTypeTextField->setText(mobile);
        QVERIFY(d().tap("submitButton"));
        QCOMPARE(d().toast(), toast);
        d().advance(1000);
        // A second later still nothing has been sent: a failed check never starts the request.
        QVERIFY(h->backend().requestsFor("saveErrorCorrectionByChargePile").isEmpty());
    }

    void lengthLimits_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        // Counts keep the first two characters of a paste ("123" gives "12"), an emoji is refused
        // whole, hours keep 20, the address 50, the contact 16, and the fee keeps all 40.
        QTest::newRow("DC count takes two") << "zhiliuTextField" << "" << "123" << "12";
        QTest::newRow("AC count takes two") << "jiaoliuTextField" << "" << "987" << "98";
        QTest::newRow("DC count takes no emoji") << "zhiliuTextField"
                                                 << ""
                                                 << "😀"
                                                 << "";
        QTest::newRow("hours take twenty") << "openTimeTextField" << "" << QString(25, 'h') << QString(20, 'h');
        QTest::newRow("address takes fifty") << "addressTextField" << "" << QString(60, QChar(0x8857)) << QString(50, QChar(0x8857));
        QTest::newRow("contact takes sixteen") << "conectNameTextField" << "" << QString(20, 'n') << QString(16, 'n');
        QTest::newRow("fee has no limit") << "parkMoneyTextField" << "" << QString(40, 'f') << QString(40, 'f');
    }
    void lengthLimits()
    {
        QFETCH(QString, field);
        QFETCH(QString, start);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        CorrectionViewController *page = open(false);
        // Found by object name, which equals the row's field string; one-line fields and text
        // views expose their text through different calls, hence the casts.
        QWidget *w = page->findChild<QWidget *>(field);
        QVERIFY(w);
        if (auto *f = qobject_cast<TextField *>(w))
            f->setText(start);
        else
            qobject_cast<TextView *>(w)->setText(start);
        paste(field, pasted);
        const QString now = qobject_cast<TextField *>(w) ? qobject_cast<TextField *>(w)->text()
                                                        : qobject_cast<TextView *>(w)->toPlainText();
        QCOMPARE(now, shown);
    }

    // Typed key by key past a limit: the text there stays, the extra keys are refused, the caret stays where
    // it was; undone and redone, the text and the caret stay within the limit; the backend gets the text as shown.
    void typingPastALimit_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("caretKey"); // where the caret is put before typing
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("sent");
        const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
        const QString address = QStringLiteral("北京市朝阳区望京街10号"); // 12 characters
        // Expected values follow the limits: the 12-character address plus 38 letters makes 50;
        // the two-character name plus 14 letters makes 16; 9 letters before the 11-character hours
        // make 20; "98" typed before "2" leaves "9" then refuses "8", giving "92".
        QTest::newRow("address at the end") << "addressTextField" << int(Qt::Key_End) << letters + letters
                                            << "stakePointAddr" << address + (letters + letters).left(38);
        QTest::newRow("contact at the end") << "conectNameTextField" << int(Qt::Key_End) << letters << "userName"
                                            << "张三" + letters.left(14);
        QTest::newRow("contact at the start")
            << "conectNameTextField" << int(Qt::Key_Home) << letters << "userName" << letters.left(14) + "张三";
        QTest::newRow("hours at the start")
            << "openTimeTextField" << int(Qt::Key_Home) << letters << "openTime" << letters.left(9) + "00:00-24:00";
        QTest::newRow("DC count at the start") << "zhiliuTextField" << int(Qt::Key_Home) << "98"
                                               << "directNum"
                                               << "92";
    }
    void typingPastALimit()
    {
        QFETCH(QString, field);
        QFETCH(int, caretKey);
        QFETCH(QString, typed);
        QFETCH(QString, member);
        QFETCH(QString, sent);
        CorrectionViewController *page = openFromTheMap();
        QVERIFY(page);
        // Typing an empty string only focuses the field, so the caret can be placed before the
        // real typing.
        QVERIFY(d().type(field, QString()));
        // A text view moves to its very start or end with Ctrl, a one-line field without.
        const bool view = qobject_cast<TextView *>(QApplication::focusWidget());
        d().pressKey(Qt::Key(caretKey), view ? Qt::ControlModifier : Qt::NoModifier);
        QVERIFY(d().typeHere(typed));
        // From here any warning starting with QText fails the row, so a bad caret or range during
        // undo or redo cannot pass unnoticed.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^QText")));
        QWidget *input = QApplication::focusWidget();
        auto text = [&] {
            return view ? qobject_cast<TextView *>(input)->toPlainText() : qobject_cast<TextField *>(input)->text();
        };
        auto caret = [&] {
            return view ? qobject_cast<TextView *>(input)->textCursor().position()
                        : qobject_cast<TextField *>(input)->cursorPosition();
        };
        const QString shown = text();
        d().pressKey(Qt::Key_Z, Qt::ControlModifier);
        // Undo must take back some of what was typed, leaving shorter text, with the caret still
        // inside it.
        QVERIFY2(text() != shown && text().size() < shown.size(), qPrintable(text()));
        QVERIFY(caret() >= 0 && caret() <= text().size());
        // Redo must bring back exactly the text that was shown before undo.
        d().pressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(text(), shown);
        QVERIFY(caret() >= 0 && caret() <= text().size());
        h->backend().enqueue("saveErrorCorrectionByChargePile",
            BackendFake::json(QJsonObject { { "result", "1" }, { "message", "ok" } }));
        QVERIFY(d().tap("submitButton"));
        // The request leaves 200 ms after the tap, as reportMembersAndDebounce pins down.
        d().advance(200);
        QCOMPARE(waitFor(*h, "saveErrorCorrectionByChargePile").json.value(member).toString(), sent);
    }

    // Text dragged out of the remark onto a pile count that takes part of it ("123" onto "8" makes "81") or none of it
    // (letters): the drag ends where it is let go and the remark keeps its text. A click afterwards, in the remark
    // away from the dragged text or on the parking fee, moves nothing, and typing goes where it was clicked.
    void draggingOutOfTheRemarkEndsWhereItIsLetGo_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("dropped"); // the count after the drop
        QTest::addColumn<int>("clickedAt"); // where in the remark it is clicked next; -1: on the fee
        // from and to are offsets in "123 abc…": 0 to 3 picks "123", 4 to 30 the letters. The
        // station gives the AC count "8" and the DC count "2", so "123" on "8" keeps only "1" for
        // "81", and letters leave "2". Each remark click is outside the dragged range.
        QTest::newRow("digits onto the AC count, then the remark") << "jiaoliuTextField" << 0 << 3 << "81" << 15;
        QTest::newRow("digits onto the AC count, then the fee") << "jiaoliuTextField" << 0 << 3 << "81" << -1;
        QTest::newRow("letters onto the DC count, then the remark") << "zhiliuTextField" << 4 << 30 << "2" << 0;
        QTest::newRow("letters onto the DC count, then the fee") << "zhiliuTextField" << 4 << 30 << "2" << -1;
    }
    void draggingOutOfTheRemarkEndsWhereItIsLetGo()
    {
        QFETCH(QString, target);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, dropped);
        QFETCH(int, clickedAt);
        // Skipped only on the offscreen platform, where a drag never drops.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QSKIP("offscreen, a drag never drops; this runs under Xvfb");
        CorrectionViewController *page = openFromTheMap(station("望京站", "2", "8"));
        QVERIFY(page);
        TextView *remark = page->markTextView;
        const QString text = QStringLiteral("123 abcdefghijklmnopqrstuvwxyz");
        QVERIFY(d().type("markTextView", text));
        auto *count = page->findChild<TextField *>(target);
        QVERIFY(d().dragText(remark, from, to, count));
        QCOMPARE(count->text(), dropped);
        QCOMPARE(remark->toPlainText(), text);

        QWidget *clicked = page->parkMoneyTextField;
        // By default the click lands near the fee field's right edge, putting the caret after its
        // text, so typing "Q" gives "免费Q".
        QPoint at(clicked->width() - 4, clicked->height() / 2);
        if (clickedAt >= 0) {
            QTextCursor caret = remark->textCursor();
            // For a remark click, the point is the centre of the caret rectangle at clickedAt, in
            // the viewport's coordinates where mouse events arrive.
            caret.setPosition(clickedAt);
            clicked = remark->viewport();
            at = remark->cursorRect(caret).center();
        }
        // Seconds pass before the click: the remark's own timers (Qt's, not the app's clock) come due, and a drag
        // one of them starts goes on to the click.
        QTimer::singleShot(0, page, [&] { d().tap(clicked, at); });
        // Each timer registered on the remark gets one synthetic timer event, as if its interval
        // had passed.
        for (const auto &timer : QAbstractEventDispatcher::instance()->registeredTimers(remark)) {
            QTimerEvent due(timer.timerId);
            QCoreApplication::sendEvent(remark, &due);
        }
        // Delivers posted events so the scheduled click and what it sets off are done before the
        // checks.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(remark->toPlainText(), text);
        QCOMPARE(count->text(), dropped);
        QCOMPARE(page->parkMoneyTextField->text(), QStringLiteral("免费"));
        QVERIFY(d().typeHere("Q"));
        if (clickedAt >= 0)
            QCOMPARE(remark->toPlainText(), QString(text).insert(clickedAt, u'Q'));
        else
            QCOMPARE(page->parkMoneyTextField->text(), QStringLiteral("免费Q"));
    }

    // The contact's menu undoes and redoes as its keys do: a text past the limit (a line break is let in) comes back
    // whole, not judged again as an edit.
    void contactMenuUndoesAsTheKeysDo_data()
    {
        QTest::addColumn<QStringList>("steps"); // a menu entry, or "undo" by the keys
        QTest::addColumn<QString>("shown");
        // A line break followed by the field's full 16 characters, more than the limit that the
        // line break is allowed past.
        const QString full = "\n" + QString(16, 'n');
        // Menu and keys share one history: menu undo alone brings back the full text; undo then
        // redo gives "Q"; key undo, menu redo and menu undo end at the full text again.
        QTest::newRow("撤消") << QStringList { "撤消" } << full;
        QTest::newRow("撤消, 重做") << QStringList { "撤消", "重做" } << "Q";
        QTest::newRow("keys undo, 重做, 撤消") << QStringList { "undo", "重做", "撤消" } << full;
    }
    void contactMenuUndoesAsTheKeysDo()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, shown);
        CorrectionViewController *page = openFromTheMap();
        QVERIFY(page);
        QVERIFY(d().clear("conectNameTextField"));
        QVERIFY(d().typeHere(QString(16, 'n')));
        // Home then Return puts the line break before the 16 letters, and the check below proves
        // the field accepted it.
        d().pressKey(Qt::Key_Home);
        d().pressReturn();
        QCOMPARE(page->conectNameTextField->toPlainText(), "\n" + QString(16, 'n'));
        // Select all and type "Q": one edit that replaces the over-limit text, so an undo must
        // restore it whole.
        d().pressKey(Qt::Key_A, Qt::ControlModifier);
        QVERIFY(d().typeHere("Q"));
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^QText")));
        for (const QString &step : steps) {
            if (step == "undo")
                d().pressKey(Qt::Key_Z, Qt::ControlModifier);
            else
                QVERIFY2(d().chooseFromMenu(page->conectNameTextField, step), qPrintable(step));
        }
        QCOMPARE(page->conectNameTextField->toPlainText(), shown);
    }

    void aThirdDigitIsRefused()
    {
        CorrectionViewController *page = open(false);
        page->zhiliuTextField->setText("");
        // Typed key by key rather than pasted: the third key is refused and the first two stay.
        QVERIFY(d().type("zhiliuTextField", "123"));
        QCOMPARE(page->zhiliuTextField->text(), QStringLiteral("12"));
    }

    void reportMembersAndDebounce()
    {
        CorrectionViewController *page = open(false);
        QVERIFY(d().type("markTextView", "桩已拆除"));
        // The remark's placeholder is hidden once it holds text.
        QVERIFY(!d().isVisible("请在此输入..."));
        h->backend().enqueue("saveErrorCorrectionByChargePile",
                             BackendFake::json(QJsonObject{{"result", "1"}, {"message", "ok"}}));
        // Two taps 100 ms apart: at 299 ms from the first nothing has gone, at 300 ms one request
        // has; the wait is counted from the last tap, since a wait from the first would have ended
        // at 200 ms.
        QVERIFY(d().tap("submitButton"));
        d().advance(100);
        QVERIFY(d().tap("submitButton"));
        d().advance(199);
        QVERIFY(h->backend().requestsFor("saveErrorCorrectionByChargePile").isEmpty());
        d().advance(1);
        const auto sent = waitFor(*h, "saveErrorCorrectionByChargePile");
        // An unverified user's name and mobile come from the account, the station values from the
        // form's members, and remark is the typed text.
        QCOMPARE(sent.json, (QJsonObject{{"consId", "10001"}, {"userName", "张三"}, {"mobile", "13800138000"},
                                         {"stakePointName", "望京站"}, {"stakePointAddr", "北京市朝阳区望京街10号"},
                                         {"alternatingNum", "4"}, {"directNum", "2"}, {"parkingPlace", "地下"},
                                         {"parkingFee", "免费"}, {"remark", "桩已拆除"}, {"openTime", "00:00-24:00"}}));
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("提交成功"); }));
        // A second after the success toast the form has popped back to the map.
        d().advance(1000);
        QCOMPARE(d().topScreen(), map);
        // Five more seconds pass and there is still exactly one request, so the double tap never
        // sends twice.
        d().advance(5000);
        QCOMPARE(h->backend().requestsFor("saveErrorCorrectionByChargePile").size(), 1);
        Q_UNUSED(page);
    }

    void refusedReportKeepsTheForm()
    {
        CorrectionViewController *page = open(false);
        QVERIFY(d().type("markTextView", "备注"));
        h->backend().enqueue("saveErrorCorrectionByChargePile",
                             BackendFake::json(QJsonObject{{"result", "0"}, {"message", "今日提交次数已达上限"}}));
        QVERIFY(d().tap("submitButton"));
        d().advance(200);
        waitFor(*h, "saveErrorCorrectionByChargePile");
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("今日提交次数已达上限"); }));
        d().advance(1000);
        QCOMPARE(form(), page);
        QCOMPARE(page->markTextView->toPlainText(), QStringLiteral("备注"));
    }

    void failedRequestKeepsTheForm()
    {
        CorrectionViewController *page = open(false);
        // An HTTP 500 with an empty body shows the network-loss toast and keeps the form.
        h->backend().enqueue("saveErrorCorrectionByChargePile", BackendFake::json(QJsonObject{}, 500));
        QVERIFY(d().tap("submitButton"));
        d().advance(200);
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("连接已断开，请检查手机网络"); }));
        QCOMPARE(form(), page);
    }

    void parkingList()
    {
        CorrectionViewController *page = open(false);
        // The select button toggles isSelect with the parking list; picking an entry closes the
        // list and clears isSelect, and parking100 shows "地上".
        QVERIFY(d().tap("selectButton"));
        QVERIFY(page->isSelect());
        QVERIFY(d().tap("parking101"));
        QVERIFY(!d().isVisible("parkingList"));
        QVERIFY(!page->isSelect());
        QVERIFY(d().tap("selectButton"));
        QVERIFY(d().tap("parking100"));
        QCOMPARE(page->parkPlaceLable->text(), QStringLiteral("地上"));
        QVERIFY(d().tap("selectButton"));
        QVERIFY(d().isVisible("parkingList"));
        QVERIFY(d().tap("selectButton"));
        QVERIFY(!d().isVisible("parkingList"));
    }
};

QTEST_MAIN(TestCorrection)
#include "tst_correction.moc"
