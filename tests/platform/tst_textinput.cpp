#include "support/ChangingText.h"
#include "support/Driver.h"
#include "ui/Button.h"
#include "ui/KeyboardManager.h"
#include "ui/TextField.h"
#include "ui/TextView.h"
#include "ui/Window.h"

#include <QClipboard>
#include <QMimeData>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {
struct Edit {
    int location;
    int length;
    QString replacement;
    bool operator==(const Edit &o) const
    {
        return location == o.location && length == o.length && replacement == o.replacement;
    }
};

// Either kind of text input behind one face, so each edit runs against both.
struct Input {
    QWidget *widget;
    TextField *field = nullptr;
    TextView *view = nullptr;

    // A one-line field or a text view, laid out in host, which is shown.
    static Input shownIn(QWidget &host, bool isField)
    {
        Input input { nullptr };
        if (isField)
            input.widget = input.field = new TextField(&host);
        else
            input.widget = input.view = new TextView(&host);
        input.widget->setGeometry(0, 0, 300, 100);
        host.show();
        return input;
    }

    QString text() const { return field ? field->text() : view->text(); }
    int caret() const { return field ? field->cursorPosition() : view->textCursor().position(); }
    void setText(const QString &t) { field ? field->setText(t) : view->setText(t); }
    void setCursor(int pos)
    {
        if (field) {
            field->setCursorPosition(pos);
            return;
        }
        QTextCursor c = view->textCursor();
        c.setPosition(pos);
        view->setTextCursor(c);
    }
    void setHook(std::function<bool(int, int, const QString &)> hook)
    {
        if (field)
            field->shouldChangeCharacters = std::move(hook);
        else
            view->shouldChangeText = std::move(hook);
    }
    // Fires only for edits that stay.
    QSignalSpy *changeSpy() const
    {
        return field ? new QSignalSpy(field, &QLineEdit::textChanged) : new QSignalSpy(view, &TextView::textDidChange);
    }
};

void commit(QWidget *w, const QString &preedit, const QString &committed)
{
    if (!preedit.isEmpty()) {
        QInputMethodEvent composing(preedit, {});
        QCoreApplication::sendEvent(w, &composing);
    }
    QInputMethodEvent done;
    done.setCommitString(committed);
    QCoreApplication::sendEvent(w, &done);
}

// Text dragged in from elsewhere and dropped at the field's right end, as a person drags: over it, then let go.
void drop(QWidget *w, const QString &text)
{
    QMimeData data;
    data.setText(text);
    const QPointF at(w->width() - 2, w->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &dropped);
}

// Performs one user action: "type:x", "key:x" (one key whose text is x, such as an emoji), "backspace", "delete",
// "paste:x", "selectall+paste:x", "ime:preedit:commit", "drop:x".
void act(QWidget *w, const QString &action)
{
    const QStringList parts = action.split(QLatin1Char(':'));
    const QString verb = parts.first();
    if (verb == "type") {
        QTest::keyClicks(w, parts.at(1));
    } else if (verb == "key") {
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, parts.at(1), Qt::NoModifier);
    } else if (verb == "backspace") {
        QTest::keyClick(w, Qt::Key_Backspace);
    } else if (verb == "delete") {
        QTest::keyClick(w, Qt::Key_Delete);
    } else if (verb == "paste" || verb == "selectall+paste") {
        QGuiApplication::clipboard()->setText(parts.at(1));
        if (verb != "paste")
            QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    } else if (verb == "ime") {
        commit(w, parts.at(1), parts.at(2));
    } else if (verb == "drop") {
        drop(w, parts.at(1));
    } else {
        QFAIL(qPrintable("unknown action " + action));
    }
}

QWidget *focused()
{
    return QApplication::focusWidget();
}

TextField *fieldAt(QWidget *parent, const QString &name, QRect frame)
{
    auto *f = new TextField(parent);
    f->setObjectName(name);
    f->setGeometry(frame);
    return f;
}
} // namespace

class TestTextInput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { KeyboardManager::shared()->setEnable(true); }

    void hookSeesEachEdit_data()
    {
        QTest::addColumn<bool>("isField");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("location");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("after");
        struct Row {
            const char *name;
            QString before;
            int cursor;
            QString action;
            int location;
            int length;
            QString replacement;
            QString after;
        };
        const QList<Row> rows = {
            { "typing at the end", "abc", 3, "type:d", 3, 0, "d", "abcd" },
            { "typing in the middle", "abc", 1, "type:x", 1, 0, "x", "axbc" },
            { "typing a letter next to the same letter", "aa", 1, "type:a", 1, 0, "a", "aaa" },
            { "backspace", "abc", 2, "backspace", 1, 1, "", "ac" },
            { "delete forward in a run of one letter", "aaa", 1, "delete", 1, 1, "", "aa" },
            { "backspace over an emoji", "a😀b", 3, "backspace", 1, 2, "", "ab" },
            { "delete forward", "abc", 0, "delete", 0, 1, "", "bc" },
            { "paste in the middle", "abc", 1, "paste:12", 1, 0, "12", "a12bc" },
            { "paste over everything", "abc", 3, "selectall+paste:xy", 0, 3, "xy", "xy" },
            { "Chinese from the input method", "充电", 2, "ime:zhuang:桩", 2, 0, "桩", "充电桩" },
            { "Chinese committed in the middle", "充桩", 1, "ime:dian:电", 1, 0, "电", "充电桩" },
        };
        for (bool isField : { true, false }) {
            for (const Row &r : rows) {
                QTest::addRow("%s: %s", isField ? "field" : "view", r.name)
                    << isField << r.before << r.cursor << r.action << r.location << r.length << r.replacement
                    << r.after;
            }
        }
    }

    void hookSeesEachEdit()
    {
        QFETCH(bool, isField);
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(QString, action);
        QFETCH(int, location);
        QFETCH(int, length);
        QFETCH(QString, replacement);
        QFETCH(QString, after);

        QWidget host;
        Input input = Input::shownIn(host, isField);

        QList<Edit> seen;
        QStringList textWhileAsked;
        bool allow = true;
        input.setHook([&](int loc, int len, const QString &rep) {
            seen.append({ loc, len, rep });
            textWhileAsked.append(input.text());
            return allow;
        });
        const Edit expected { location, length, replacement };

        input.setText(before);
        input.setCursor(cursor);
        act(input.widget, action);
        QCOMPARE(seen, QList<Edit> { expected });
        QCOMPARE(textWhileAsked, QStringList { before });
        QCOMPARE(input.text(), after);

        // Refused, the same edit leaves the text and the caret as they were and nobody hears of a change.
        input.setText(before);
        input.setCursor(cursor);
        seen.clear();
        allow = false;
        std::unique_ptr<QSignalSpy> changes(input.changeSpy());
        act(input.widget, action);
        QCOMPARE(seen, QList<Edit> { expected });
        QCOMPARE(input.text(), before);
        QCOMPARE(input.caret(), cursor);
        QCOMPARE(changes->count(), 0);

        // And the next edit is still measured against the text on show.
        allow = true;
        seen.clear();
        input.setCursor(0);
        QTest::keyClicks(input.widget, "z");
        QCOMPARE(seen, QList<Edit>({ { 0, 0, "z" } }));
        QCOMPARE(input.text(), "z" + before);
    }

    void programmaticTextIsNotOffered()
    {
        TextField field;
        int asked = 0;
        field.shouldChangeCharacters = [&](int, int, const QString &) {
            ++asked;
            return false;
        };
        field.setText("13800138000");
        QCOMPARE(field.text(), QStringLiteral("13800138000"));
        field.clear();
        QCOMPARE(field.text(), QString());
        QCOMPARE(asked, 0);
    }

    void hookMayWriteItsOwnText()
    {
        // Grouping a card number as it is typed: the hook refuses the raw edit and sets the grouped text.
        TextField field;
        QList<Edit> seen;
        field.shouldChangeCharacters = [&](int loc, int len, const QString &rep) {
            seen.append({ loc, len, rep });
            QString digits = field.text().replace(loc, len, rep).remove(' ');
            QString grouped;
            for (int i = 0; i < digits.size(); ++i)
                grouped += (i > 0 && i % 4 == 0 ? " " : "") + QString(digits.at(i));
            field.setText(grouped);
            return false;
        };
        QTest::keyClicks(&field, "123456");
        QCOMPARE(field.text(), QStringLiteral("1234 56"));
        QCOMPARE(seen.last(), (Edit { 6, 0, "6" }));
        QTest::keyClick(&field, Qt::Key_Backspace);
        QCOMPARE(seen.last(), (Edit { 6, 1, "" }));
        QCOMPARE(field.text(), QStringLiteral("1234 5"));
    }

    // A hook that cuts the text to a limit and puts it in itself: a set text leaves the caret at its end, as on the
    // phone, so keys typed on past the limit fall away instead of going in at the front.
    void hookThatSetsATextLeavesTheCaretAtItsEnd_data()
    {
        QTest::addColumn<bool>("isField");
        QTest::newRow("field") << true;
        QTest::newRow("view") << false;
    }
    void hookThatSetsATextLeavesTheCaretAtItsEnd()
    {
        QFETCH(bool, isField);
        QWidget host;
        Input input = Input::shownIn(host, isField);
        input.setHook([&](int loc, int len, const QString &rep) {
            const QString after = QString(input.text()).replace(loc, len, rep);
            if (after.size() <= 5)
                return true;
            input.setText(after.left(5));
            return false;
        });
        QTest::keyClicks(input.widget, "abcdefgh");
        QCOMPARE(input.text(), QStringLiteral("abcde"));
        input.setText("xy");
        QTest::keyClicks(input.widget, "z");
        QCOMPARE(input.text(), QStringLiteral("xyz"));
    }

    // A limit through fitEdit: of what is typed or pasted only what fits goes in, as one step to undo; undo and
    // redo move between texts within the limit with the caret inside them, and Qt finds nothing out of range.
    void fitEditKeepsUndoWithinTheLimit_data()
    {
        QTest::addColumn<bool>("isField");
        QTest::addColumn<bool>("pasted");
        for (bool isField : { true, false }) {
            for (bool pasted : { false, true })
                QTest::addRow("%s, %s", isField ? "field" : "view", pasted ? "pasted" : "typed") << isField << pasted;
        }
    }
    void fitEditKeepsUndoWithinTheLimit()
    {
        QFETCH(bool, isField);
        QFETCH(bool, pasted);
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^QText")));
        QWidget host;
        Input input = Input::shownIn(host, isField);
        input.setHook([&](int loc, int len, const QString &rep) {
            return isField ? input.field->fitEdit(loc, len, rep, 5) : input.view->fitEdit(loc, len, rep, 5);
        });
        auto caret = [&] { return isField ? input.field->cursorPosition() : input.view->textCursor().position(); };
        std::unique_ptr<QSignalSpy> changes(input.changeSpy());
        input.widget->setFocus();
        QTest::keyClicks(input.widget, "ab");
        act(input.widget, pasted ? "paste:cdefgh" : "type:cdefgh");
        QCOMPARE(input.text(), QStringLiteral("abcde"));
        QCOMPARE(caret(), 5);
        QCOMPARE(changes->count(), pasted ? 3 : 5);

        QTest::keyClick(input.widget, Qt::Key_Z, Qt::ControlModifier);
        const QString undone = input.text();
        QVERIFY2(undone.size() < 5 && QStringLiteral("abcde").startsWith(undone), qPrintable(undone));
        if (pasted)
            QCOMPARE(undone, QStringLiteral("ab"));
        QCOMPARE(caret(), undone.size());
        QTest::keyClick(input.widget, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(input.text(), QStringLiteral("abcde"));
        QCOMPARE(caret(), 5);
        QTest::keyClick(input.widget, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(input.widget, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(input.text(), QStringLiteral("abcde"));
        QCOMPARE(caret(), 5);
        // Full, the next key is refused and the text and the caret stay.
        QTest::keyClicks(input.widget, "x");
        QCOMPARE(input.text(), QStringLiteral("abcde"));
        QCOMPARE(caret(), 5);
    }

    // An insertion that passes the limit is cut where a character as a person sees it ends: a flag, a joined emoji
    // sequence, a keycap or a letter with its accent that does not fit whole stays out whole.
    void fitEditKeepsWholeCharacters_data()
    {
        QTest::addColumn<bool>("isField");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("after");
        const QList<std::pair<const char *, QString>> characters { { "flag", QStringLiteral("🇨🇳") },
            { "family of three joined", QStringLiteral("👨\u200D👩\u200D👧") },
            { "keycap", QStringLiteral("1\uFE0F\u20E3") }, { "e with a combining acute", QStringLiteral("e\u0301") },
            { "emoji with a skin tone", QStringLiteral("👍🏽") }, { "plain letter", QStringLiteral("c") } };
        for (bool isField : { true, false }) {
            const char *input = isField ? "field" : "view";
            for (const auto &[name, character] : characters) {
                const int limit = int(2 + 2 * character.size() - 1);
                for (const auto &[way, verb] : { std::pair("pasted", "paste:"), std::pair("input method", "ime::") })
                    QTest::addRow("%s, %s, %s", input, way, name)
                        << isField << verb + character + character << "ab" << limit << "ab" + character;
            }
            // What joins the last character (a skin tone, a combining mark, a joiner) and does not fit is refused:
            // the cut never reaches into the text that was there.
            QTest::addRow("%s, a skin tone after a letter", input) << isField << "key:🏽"
                                                                   << "ab" << 3 << "ab";
            QTest::addRow("%s, a combining mark on a full text", input) << isField << "ime::\u0301"
                                                                        << "ab" << 2 << "ab";
            QTest::addRow("%s, a joiner on a full text", input) << isField << "ime::\u200D"
                                                                << "ab" << 2 << "ab";
            QTest::addRow("%s, a skin tone and a letter where one fits", input) << isField << "paste:🏽c"
                                                                                << "ab" << 3 << "ab";
            // Flags pair their indicators from the first of a run: the room after a lone one is its other half.
            QTest::addRow("%s, after half a flag", input) << isField << "paste:🇳🇨🇳"
                                                          << "ab🇨" << 8 << "ab🇨🇳";
        }
    }
    void fitEditKeepsWholeCharacters()
    {
        QFETCH(bool, isField);
        QFETCH(QString, action);
        QFETCH(QString, before);
        QFETCH(int, limit);
        QFETCH(QString, after);
        QWidget host;
        Input input = Input::shownIn(host, isField);
        input.setHook([&](int loc, int len, const QString &rep) {
            return isField ? input.field->fitEdit(loc, len, rep, limit) : input.view->fitEdit(loc, len, rep, limit);
        });
        input.widget->setFocus();
        input.setText(before);
        input.setCursor(int(before.size()));
        act(input.widget, action);
        QCOMPARE(input.text(), after);
        QCOMPARE(input.caret(), after.size());
    }

    // A paste reads the clipboard once and puts in what it read, asked about as it is; a clipboard that another
    // program empties or changes meanwhile puts in that text or nothing, and takes nothing of what was there.
    void pasteTakesTheTextItReadOnce_data()
    {
        QTest::addColumn<bool>("isField");
        QTest::addColumn<QString>("way"); // "keys", "shift+insert" or "menu"
        QTest::addColumn<QStringList>("reads"); // the clipboard's text at each read; none: the clipboard is empty
        QTest::addColumn<bool>("selected"); // "b" of "abc" is selected, else the caret is at the end
        QTest::addColumn<QString>("pasted"); // what goes in; empty: nothing
        const QString nothing;
        struct Row {
            const char *name;
            QString way;
            QStringList reads;
            bool selected;
            QString pasted;
        };
        const QList<Row> rows = {
            { "an empty clipboard, over a selection", "keys", {}, true, "" },
            { "text listed, none given, over a selection", "keys", { nothing }, true, "" },
            { "text listed, none given", "keys", { nothing }, false, "" },
            { "an empty text, over a selection", "keys", { "" }, true, "" },
            { "changed as it is read", "keys", { "XY", "0123456789" }, false, "XY" },
            { "emptied as it is read", "keys", { "XY", nothing }, false, "XY" },
            { "changed as it is read, over a selection", "keys", { "XY", "0123456789" }, true, "XY" },
            { "Shift+Insert, changed as it is read", "shift+insert", { "XY", "0123456789" }, false, "XY" },
            // The menu reads the clipboard to know whether it can paste; the paste reads it again.
            { "the menu, emptied after it opened, over a selection", "menu", { "XY", nothing }, true, "" },
            { "the menu, changed after it opened", "menu", { "XY", "ZW", "0123456789" }, false, "ZW" },
        };
        for (bool isField : { true, false }) {
            for (const Row &r : rows) {
                QTest::addRow("%s, %s", isField ? "field" : "view", r.name)
                    << isField << r.way << r.reads << r.selected << r.pasted;
            }
        }
    }
    void pasteTakesTheTextItReadOnce()
    {
        QFETCH(bool, isField);
        QFETCH(QString, way);
        QFETCH(QStringList, reads);
        QFETCH(bool, selected);
        QFETCH(QString, pasted);
        Window window;
        auto *screen = new ViewController;
        Input input { nullptr };
        if (isField)
            input.widget = input.field = fieldAt(screen, "notes", { 20, 100, 300, 30 });
        else
            input.widget = input.view = new TextView(screen);
        input.widget->setGeometry(20, 100, 300, 60);
        QStringList asked;
        input.setHook([&](int, int, const QString &rep) {
            asked.append(rep);
            return true;
        });
        window.setRootViewController(screen);
        Driver driver(&window);
        driver.tap(input.widget);
        QVERIFY(driver.typeHere("abc"));
        if (selected) {
            if (isField) {
                input.field->setSelection(1, 1);
            } else {
                QTextCursor c = input.view->textCursor();
                c.setPosition(1);
                c.setPosition(2, QTextCursor::KeepAnchor);
                input.view->setTextCursor(c);
            }
        }
        asked.clear();
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (reads.isEmpty())
            clipboard->clear();
        else
            clipboard->setMimeData(new ChangingText(reads));
        if (way == "menu")
            QVERIFY(driver.chooseFromMenu(input.widget, QStringLiteral("Paste")));
        else if (way == "shift+insert")
            driver.pressKey(Qt::Key_Insert, Qt::ShiftModifier);
        else
            driver.pressKey(Qt::Key_V, Qt::ControlModifier);

        QCOMPARE(input.text(), pasted.isEmpty() ? "abc" : selected ? "a" + pasted + "c" : "abc" + pasted);
        // What went in is what the hook was asked about, once.
        QCOMPARE(asked, pasted.isEmpty() ? QStringList() : QStringList { pasted });
        QCOMPARE(focused(), input.widget);
        clipboard->clear();
    }

    // A selection dragged within a limited view moves: every character stays, only the order changes. Dragged in
    // from another view, what passes the limit is refused and that view keeps its text.
    void draggingTextKeepsEveryCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("room"); // what the limit leaves free
        QTest::addColumn<QString>("other"); // another view's text, where the selection is; none: this view's own
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("drop");
        QTest::addColumn<QString>("after");
        QTest::newRow("full, a word to the end") << "abc DEF ghi" << 0 << "" << 4 << 7 << 11 << "abc  ghiDEF";
        QTest::newRow("full, a word to the front") << "abc DEF ghi" << 0 << "" << 8 << 11 << 0 << "ghiabc DEF ";
        QTest::newRow("nearly full, Chinese to the end") << "充电桩很好用" << 1 << "" << 0 << 2 << 6 << "桩很好用充电";
        QTest::newRow("full, from another view") << "abc DEF ghi" << 0 << "XYZ" << 0 << 3 << 4 << "abc DEF ghi";
        QTest::newRow("nearly full, from another view") << "abc DEF ghi" << 1 << "XYZ" << 0 << 3 << 4 << "abc XDEF ghi";
    }
    void draggingTextKeepsEveryCharacter()
    {
        QFETCH(QString, text);
        QFETCH(int, room);
        QFETCH(QString, other);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, drop);
        QFETCH(QString, after);
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QSKIP("offscreen, a drag never drops; this runs under Xvfb");
        Window window;
        auto *screen = new ViewController;
        auto *view = new TextView(screen);
        view->setGeometry(20, 100, 300, 60);
        auto *source = new TextView(screen);
        source->setGeometry(20, 200, 300, 60);
        int asked = 0;
        view->shouldChangeText = [&](int loc, int len, const QString &rep) {
            ++asked;
            return view->fitEdit(loc, len, rep, text.size() + room);
        };
        window.setRootViewController(screen);
        Driver driver(&window);
        view->setText(text);
        source->setText(other);
        const std::pair caret(view->textCursor().anchor(), view->textCursor().position());
        QVERIFY(driver.dragText(other.isEmpty() ? view : source, from, to, view, drop));

        QCOMPARE(view->text(), after);
        QCOMPARE(asked, 1);
        QCOMPARE(source->text(), other);
        if (after == text)
            QCOMPARE(std::pair(view->textCursor().anchor(), view->textCursor().position()), caret);
        // The drag was one step: undone, the text is as it was before it.
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(view->text(), text);
    }

    // Text dragged out of a view into a one-line field moves only as far as the field takes it: what the field
    // refuses stays in the view.
    void draggingIntoAFieldKeepsWhatItRefuses_data()
    {
        QTest::addColumn<TextField::KeyboardType>("keyboard");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit"); // 0: none
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("left"); // what the view keeps of "XYZ"
        using KT = TextField::KeyboardType;
        QTest::newRow("full") << KT::Default << "12345" << 5 << "12345"
                              << "XYZ";
        QTest::newRow("number pad") << KT::NumberPad << "" << 0 << ""
                                    << "XYZ";
        QTest::newRow("room for one") << KT::Default << "1234" << 5 << "1234X"
                                      << "XYZ";
        QTest::newRow("room for all") << KT::Default << "" << 0 << "XYZ"
                                      << "";
    }
    void draggingIntoAFieldKeepsWhatItRefuses()
    {
        QFETCH(TextField::KeyboardType, keyboard);
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, after);
        QFETCH(QString, left);
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QSKIP("offscreen, a drag never drops; this runs under Xvfb");
        Window window;
        auto *screen = new ViewController;
        auto *field = new TextField(screen);
        field->setGeometry(20, 100, 300, 30);
        field->setKeyboardType(keyboard);
        if (limit > 0)
            field->shouldChangeCharacters
                = [field, limit](int loc, int len, const QString &rep) { return field->fitEdit(loc, len, rep, limit); };
        auto *source = new TextView(screen);
        source->setGeometry(20, 200, 300, 60);
        window.setRootViewController(screen);
        Driver driver(&window);
        field->setText(text);
        source->setText(QStringLiteral("XYZ"));
        QVERIFY(driver.dragText(source, 0, 3, field));

        QCOMPARE(field->text(), after);
        QCOMPARE(source->text(), left);
    }

    // A pad keyboard's field takes only that pad's characters, whatever way they come, and refuses the rest whole:
    // the text and the caret stay as they were, in a secure field too.
    void padTakesOnlyItsCharacters_data()
    {
        QTest::addColumn<TextField::KeyboardType>("keyboard");
        QTest::addColumn<bool>("secure");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("caret");
        using KT = TextField::KeyboardType;
        struct Pad {
            const char *name;
            KT type;
            QString ownKey;
        };
        const QList<Pad> pads = { { "number pad", KT::NumberPad, "" }, { "decimal pad", KT::DecimalPad, "." },
            { "phone pad", KT::PhonePad, "#" } };
        // Each field holds "12" with the caret between the digits. A drop goes in where it falls, at the end; the
        // drag has brought the caret there before the drop is refused or taken.
        for (const Pad &pad : pads) {
            for (bool secure : { false, true }) {
                auto row = [&](const char *path, const QString &action, const QString &after, int caret) {
                    QTest::addRow("%s%s, %s", pad.name, secure ? " (secure)" : "", path)
                        << pad.type << secure << action << after << caret;
                };
                const auto refused = [&](const char *path, const QString &action) { row(path, action, "12", 1); };
                refused("key with an emoji", "key:😀");
                refused("key with a fullwidth digit", "key:５");
                refused("key with a letter", "key:a");
                refused("paste with an emoji inside", "paste:12😀34");
                refused("input method commits an emoji", "ime::😀");
                refused("input method composes, then commits a fullwidth digit", "ime:５:５");
                row("drop of digits and an emoji", "drop:9😀", "12", 2);
                row("key with a digit", "key:7", "172", 2);
                row("paste of digits", "paste:34", "1342", 3);
                row("input method commits a digit", "ime::8", "182", 2);
                row("drop of digits", "drop:90", "1290", 4);
                for (const Pad &other : pads) {
                    if (other.ownKey.isEmpty())
                        continue;
                    const bool own = other.type == pad.type;
                    row(qPrintable("key " + other.ownKey), "key:" + other.ownKey, own ? "1" + other.ownKey + "2" : "12",
                        own ? 2 : 1);
                }
            }
        }
    }

    void padTakesOnlyItsCharacters()
    {
        QFETCH(TextField::KeyboardType, keyboard);
        QFETCH(bool, secure);
        QFETCH(QString, action);
        QFETCH(QString, after);
        QFETCH(int, caret);
        QWidget host;
        Input input = Input::shownIn(host, true);
        TextField *field = input.field;
        field->setKeyboardType(keyboard);
        field->setSecureTextEntry(secure);
        QList<Edit> asked;
        field->shouldChangeCharacters = [&](int loc, int len, const QString &rep) {
            asked.append({ loc, len, rep });
            return true;
        };
        field->setText("12");
        field->setCursorPosition(1);
        field->setFocus();
        QSignalSpy changes(field, &QLineEdit::textChanged);

        act(field, action);
        QCOMPARE(field->text(), after);
        QCOMPARE(field->cursorPosition(), caret);
        const bool refused = after == QStringLiteral("12");
        // A refused edit is never offered to the hook, and nobody hears of a change.
        QCOMPARE(asked.isEmpty(), refused);
        if (refused)
            QCOMPARE(changes.count(), 0);
        // The field goes on as before: a digit typed next goes in at the caret.
        QTest::keyClick(field, '5');
        QCOMPARE(field->text(), QString(after).insert(caret, u'5'));
    }

    // A page may put in what its pad cannot type (a count from a reply). An undo or redo goes back to such a text as
    // to any the field held; afterwards the pad's rule holds as before: an emoji or a letter typed next stays out.
    void undoAndRedoLeaveThePadsRuleInForce_data()
    {
        QTest::addColumn<TextField::KeyboardType>("keyboard");
        QTest::addColumn<bool>("secure");
        QTest::addColumn<int>("limit"); // 0: none
        QTest::addColumn<QString>("text"); // what the page set
        QTest::addColumn<int>("caret");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("shown");
        using KT = TextField::KeyboardType;
        const QStringList undone { "backspace", "undo" };
        QTest::newRow("number pad, a letter brought back")
            << KT::NumberPad << false << 0 << "12a" << 3 << undone << "12a";
        QTest::newRow("number pad, undone from the menu")
            << KT::NumberPad << false << 0 << "12a" << 3 << QStringList { "backspace", "menu:Undo" } << "12a";
        QTest::newRow("number pad, undone, redone, undone")
            << KT::NumberPad << false << 0 << "12a" << 3 << QStringList { "backspace", "undo", "redo", "undo" }
            << "12a";
        QTest::newRow("number pad, redone from the menu")
            << KT::NumberPad << false << 0 << "1a2" << 2
            << QStringList { "backspace", "undo", "menu:Redo", "menu:Undo" } << "1a2";
        QTest::newRow("number pad, all deleted and brought back")
            << KT::NumberPad << false << 0 << "1a2" << 3 << QStringList { "selectall", "backspace", "undo" } << "1a2";
        QTest::newRow("number pad with a limit, as a pile count")
            << KT::NumberPad << false << 2 << "1a" << 2 << undone << "1a";
        QTest::newRow("decimal pad, a comma") << KT::DecimalPad << false << 0 << "1,5" << 2 << undone << "1,5";
        QTest::newRow("phone pad, a dash") << KT::PhonePad << false << 0 << "010-8" << 4 << undone << "010-8";
        // In secure entry an undo clears the field.
        QTest::newRow("secure number pad") << KT::NumberPad << true << 0 << "12a" << 3 << undone << "";
    }
    void undoAndRedoLeaveThePadsRuleInForce()
    {
        QFETCH(TextField::KeyboardType, keyboard);
        QFETCH(bool, secure);
        QFETCH(int, limit);
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QStringList, steps);
        QFETCH(QString, shown);
        Window window;
        auto *screen = new ViewController;
        TextField *field = fieldAt(screen, "count", { 20, 100, 200, 30 });
        field->setKeyboardType(keyboard);
        field->setSecureTextEntry(secure);
        if (limit > 0)
            field->shouldChangeCharacters
                = [field, limit](int loc, int len, const QString &rep) { return field->fitEdit(loc, len, rep, limit); };
        window.setRootViewController(screen);
        Driver driver(&window);
        driver.tap(field);
        field->setText(text);
        field->setCursorPosition(caret);
        for (const QString &step : steps) {
            if (step.startsWith("menu:"))
                QVERIFY2(driver.chooseFromMenu(field, step.mid(5)), qPrintable(step));
            else if (step == "undo")
                driver.pressKey(Qt::Key_Z, Qt::ControlModifier);
            else if (step == "redo")
                driver.pressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            else if (step == "selectall")
                driver.pressKey(Qt::Key_A, Qt::ControlModifier);
            else
                driver.pressKey(Qt::Key_Backspace);
            QCOMPARE(focused(), field);
        }
        QCOMPARE(field->text(), shown);
        QSignalSpy changes(field, &QLineEdit::textChanged);
        driver.pressKey(Qt::Key_End);
        for (const QString &key : { QStringLiteral("😀"), QStringLiteral("a") }) {
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, key, Qt::NoModifier);
            QCOMPARE(field->text(), shown);
            QCOMPARE(field->displayText().size(), shown.size());
        }
        QCOMPARE(changes.count(), 0);
    }

    // Text dragged over an input from another program: under X11 that program takes its text out when the answer
    // while hovering was a move, whatever the drop does. The answer is what the drop will do, and hovering changes
    // nothing.
    void draggingFromAnotherProgramIsAnsweredWithWhatTheDropWillDo_data()
    {
        QTest::addColumn<bool>("isField");
        QTest::addColumn<bool>("numberPad");
        QTest::addColumn<int>("limit"); // 0: none
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<Qt::DropAction>("answer");
        QTest::addColumn<QString>("after");
        QTest::newRow("number pad, an emoji among digits") << true << true << 0 << "12"
                                                           << "5😀" << Qt::IgnoreAction << "12";
        QTest::newRow("full view") << false << false << 5 << "abcde"
                                   << "HELLO" << Qt::IgnoreAction << "abcde";
        QTest::newRow("field with room for part") << true << false << 5 << "12"
                                                  << "3456" << Qt::CopyAction << "12345";
        QTest::newRow("view with room for all") << false << false << 10 << "ab"
                                                << "cd" << Qt::CopyAction << "abcd";
        QTest::newRow("number pad, digits") << true << true << 0 << "12"
                                            << "34" << Qt::CopyAction << "1234";
    }
    void draggingFromAnotherProgramIsAnsweredWithWhatTheDropWillDo()
    {
        QFETCH(bool, isField);
        QFETCH(bool, numberPad);
        QFETCH(int, limit);
        QFETCH(QString, text);
        QFETCH(QString, dragged);
        QFETCH(Qt::DropAction, answer);
        QFETCH(QString, after);
        QWidget host;
        Input input = Input::shownIn(host, isField);
        if (numberPad)
            input.field->setKeyboardType(TextField::KeyboardType::NumberPad);
        if (limit > 0) {
            input.setHook([&](int loc, int len, const QString &rep) {
                return isField ? input.field->fitEdit(loc, len, rep, limit) : input.view->fitEdit(loc, len, rep, limit);
            });
        }
        input.setText(text);
        std::unique_ptr<QSignalSpy> changes(input.changeSpy());
        // Drag events reach a text view through its viewport.
        QWidget *target = isField ? input.widget : input.view->viewport();
        QMimeData data;
        data.setText(dragged);
        const QPoint at(target->width() - 2, target->height() / 2);
        // The other program asks for a move and would take a copy.
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        const auto answered
            = [](const QDropEvent &event) { return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction; };
        QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(enter.proposedAction(), Qt::MoveAction);
        QVERIFY(enter.source() == nullptr);
        QCoreApplication::sendEvent(target, &enter);
        QCOMPARE(answered(enter), answer);
        QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(target, &move);
        QCOMPARE(answered(move), answer);
        QCOMPARE(input.text(), text);
        QCOMPARE(changes->count(), 0);

        QDropEvent dropped(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(target, &dropped);
        QCOMPARE(input.text(), after);
        QCOMPARE(answered(dropped), answer);
    }

    void secureEntryHidesWhatIsTyped()
    {
        TextField field;
        field.setSecureTextEntry(true);
        QTest::keyClicks(&field, "pa55");
        QCOMPARE(field.text(), QStringLiteral("pa55"));
        const QString shown = field.displayText();
        QCOMPARE(shown.size(), 4);
        QVERIFY(!shown.contains('p') && !shown.contains('5'));
        QCOMPARE(shown, QString(4, shown.at(0)));
        field.setSecureTextEntry(false);
        QCOMPARE(field.displayText(), QStringLiteral("pa55"));
    }

    void returnAsksFirst()
    {
        TextField field;
        QSignalSpy returned(&field, &QLineEdit::returnPressed);
        bool answer = false;
        int asked = 0;
        field.shouldReturn = [&]() {
            ++asked;
            return answer;
        };
        QTest::keyClick(&field, Qt::Key_Return);
        QCOMPARE(asked, 1);
        QCOMPARE(returned.count(), 0);
        answer = true;
        QTest::keyClick(&field, Qt::Key_Enter);
        QCOMPARE(asked, 2);
        QCOMPARE(returned.count(), 1);
    }

    void tabFollowsScreenOrder()
    {
        Window window;
        auto *screen = new ViewController;
        // Made out of order on purpose: the order to follow is where they stand.
        TextField *fourth = fieldAt(screen, "fourth", { 20, 300, 150, 30 });
        auto *third = new TextView(screen);
        third->setGeometry(20, 200, 300, 60);
        TextField *second = fieldAt(screen, "second", { 200, 100, 150, 30 });
        TextField *first = fieldAt(screen, "first", { 20, 100, 150, 30 });
        fieldAt(screen, "hidden", { 20, 250, 150, 30 })->hide();
        fieldAt(screen, "disabled", { 20, 350, 150, 30 })->setEnabled(false);
        window.setRootViewController(screen);
        Driver driver(&window);

        driver.tap(first);
        QCOMPARE(focused(), first);
        const QList<QWidget *> forward = { second, third, fourth, fourth };
        for (QWidget *expected : forward) {
            QTest::keyClick(focused(), Qt::Key_Tab);
            QCOMPARE(focused(), expected);
        }
        QCOMPARE(third->text(), QString());
        QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focused(), third);
        QTest::keyClick(focused(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focused(), second);

        // Switched off, Tab follows Qt's own chain, which is the order of making.
        KeyboardManager::shared()->setEnable(false);
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Tab);
        QCOMPARE(focused(), fourth);
    }

    void focusedFieldIsScrolledIntoView()
    {
        Window window;
        auto *screen = new ViewController;
        auto *scroll = new QScrollArea(screen);
        scroll->setGeometry(0, 0, 375, 200);
        auto *content = new QWidget;
        content->resize(375, 900);
        TextField *top = fieldAt(content, "top", { 20, 10, 200, 30 });
        TextField *low = fieldAt(content, "low", { 20, 800, 200, 30 });
        scroll->setWidget(content);
        window.setRootViewController(screen);
        Driver driver(&window);

        driver.tap(top);
        QCOMPARE(scroll->verticalScrollBar()->value(), 0);
        QTest::keyClick(top, Qt::Key_Tab);
        QCOMPARE(focused(), low);
        const QRect shown(low->mapTo(scroll->viewport(), QPoint(0, 0)), low->size());
        QVERIFY2(scroll->viewport()->rect().contains(shown), "the focused field is out of sight");
    }

    // A right click on a text view opens its edit menu where Qt has one; a view that takes no interaction has none,
    // and the click then shows nothing.
    void textViewMenuOnlyWhereQtGivesOne_data()
    {
        QTest::addColumn<int>("interaction");
        QTest::addColumn<bool>("menu");
        QTest::newRow("selectable") << int(Qt::TextSelectableByMouse) << true;
        QTest::newRow("no interaction") << int(Qt::NoTextInteraction) << false;
    }
    void textViewMenuOnlyWhereQtGivesOne()
    {
        QFETCH(int, interaction);
        QFETCH(bool, menu);
        Window window;
        auto *screen = new ViewController;
        auto *view = new TextView(screen);
        view->setGeometry(20, 100, 300, 80);
        view->setText(QStringLiteral("充电桩很好用"));
        view->setTextInteractionFlags(Qt::TextInteractionFlags(interaction));
        window.setRootViewController(screen);
        Driver driver(&window);
        driver.click(view, Qt::RightButton);
        QPointer<QWidget> popup = QApplication::activePopupWidget();
        QCOMPARE(popup != nullptr, menu);
        if (popup)
            popup->close();
        QCOMPARE(view->text(), QStringLiteral("充电桩很好用"));
    }

    void backgroundTapEndsEditing()
    {
        Window window;
        auto *screen = new ViewController;
        TextField *field = fieldAt(screen, "phone", { 20, 100, 200, 30 });
        auto *notes = new TextView(screen);
        notes->setGeometry(20, 150, 300, 80);
        auto *send = new Button("获取验证码", screen);
        send->setGeometry(230, 100, 120, 30);
        auto *background = new View(screen);
        background->setGeometry(0, 400, 375, 200);
        window.setRootViewController(screen);
        Driver driver(&window);
        QSignalSpy ended(field, &TextField::didEndEditing);
        QSignalSpy sent(send, &Button::clicked);

        driver.tap(field);
        QVERIFY(field->isEditing());
        driver.tap(send);
        QCOMPARE(sent.count(), 1);
        QCOMPARE(focused(), field);
        QCOMPARE(ended.count(), 0);

        driver.tap(background);
        QVERIFY(!field->hasFocus());
        QVERIFY(!field->isEditing());
        QCOMPARE(ended.count(), 1);

        // A press inside the text view's own area is editing, not background.
        driver.tap(notes);
        QCOMPARE(focused(), notes);
        QTest::mouseClick(notes->viewport(), Qt::LeftButton);
        QCOMPARE(focused(), notes);
        driver.tap(screen);
        QCOMPARE(focused(), nullptr);
    }
};

QTEST_MAIN(TestTextInput)
#include "tst_textinput.moc"
