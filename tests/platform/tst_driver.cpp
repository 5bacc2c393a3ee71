/*
 * Drives small screens through the test Driver the way a user would: tapping by visible text,
 * finding fields by placeholder, object name or current text, typing, clearing, pressing return,
 * and reading toasts and alerts. HomeScreen and FormScreen are view controllers on a
 * NavigationController inside a Window. InputLog records the key and input-method events that
 * typing produces. ClosingField closes its own page when pressed, to check typing into a field
 * that gets deleted. A ManualClock passed to Driver lets advance() move time.
 * Animations::setInstant is switched on for the round trip and back off at its end.
 */
#include "app/PmMessageView.h"
#include "support/Driver.h"
#include "support/ManualClock.h"
#include "ui/AlertView.h"
#include "ui/Animations.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class FormScreen : public ViewController {
    Q_OBJECT
public:
    QLineEdit *nameField = nullptr;
    QPushButton *deleteButton = nullptr;
    // Index of the alert button chosen; stays -1 until the alert's handler runs.
    int deleteChoice = -1;

protected:
    void viewDidLoad() override
    {
        setTitle(QStringLiteral("填写信息"));
        nameField = new QLineEdit(this);
        nameField->setObjectName(QStringLiteral("nameField"));
        nameField->setPlaceholderText(QStringLiteral("请输入姓名"));
        nameField->setGeometry(20, 20, 335, 40);
        // Return shows a toast made of the prefix and the typed text; the round trip reads it back
        // through driver.toast().
        connect(nameField, &QLineEdit::returnPressed, this, [this]() {
            PmMessageView::sharedInstance()->showMessage(QStringLiteral("已保存：") + nameField->text(), true);
        });
        deleteButton = new QPushButton(QStringLiteral("删除"), this);
        deleteButton->setGeometry(20, 80, 335, 44);
        connect(deleteButton, &QPushButton::clicked, this, [this]() {
            auto *alert = new AlertView(QStringLiteral("确认删除？"), QStringLiteral("删除后无法恢复"),
                QStringLiteral("取消"), { QStringLiteral("删除") });
            // Indices count the cancel button first, so choosing the one other button gives 1.
            alert->clickedHandler = [this](int i) { deleteChoice = i; };
            alert->show();
        });
    }
};

// A field whose press closes its page and leaves the focus on the page below.
class ClosingField : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
    std::function<void()> onPress;

protected:
    // The base class handles the press before onPress runs, so the field has taken the press when
    // the page closes.
    void mousePressEvent(QMouseEvent *event) override
    {
        QLineEdit::mousePressEvent(event);
        // With no callback set, this behaves like a plain QLineEdit.
        if (onPress)
            onPress();
    }
};

class HomeScreen : public ViewController {
    Q_OBJECT
public:
    QLineEdit *searchField = nullptr;

protected:
    void viewDidLoad() override
    {
        setTitle(QStringLiteral("首页"));
        searchField = new QLineEdit(this);
        searchField->setObjectName(QStringLiteral("searchField"));
        searchField->setGeometry(20, 80, 335, 40);
        auto *open = new QPushButton(QStringLiteral("查看详情"), this);
        open->setGeometry(20, 20, 335, 44);
        connect(open, &QPushButton::clicked, this,
            [this]() { navigationController()->pushViewController(new FormScreen, true); });
    }
};

// Notes what reaches a widget: the text of each key pressed and each input-method commit.
class InputLog : public QObject {
public:
    QStringList keys;
    QStringList commits;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Key text and commit strings are kept in separate lists so a test can tell which
        // characters came as keys and which through the input method.
        if (event->type() == QEvent::KeyPress)
            keys << static_cast<QKeyEvent *>(event)->text();
        else if (event->type() == QEvent::InputMethod)
            commits << static_cast<QInputMethodEvent *>(event)->commitString();
        // Returning false lets every event continue to the field, so its text still changes.
        return false;
    }
};

class TestDriver : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aPersonsRoundTrip()
    {
        ManualClock clock;
        // Makes pushes and pops complete at once; set back to false at the end of this test.
        Animations::setInstant(true);
        Window window;
        window.setRootViewController(new NavigationController(new HomeScreen));
        Driver driver(&window, &clock);
        QCOMPARE(driver.topScreenName(), QStringLiteral("HomeScreen"));
        QCOMPARE(driver.navigationTitle(), QStringLiteral("首页"));
        // Unknown text matches nothing, and tap reports false instead of failing the test.
        QVERIFY(!driver.tap(QStringLiteral("没有这个按钮")));

        QVERIFY(driver.tap(QStringLiteral("查看详情")));
        QCOMPARE(driver.topScreenName(), QStringLiteral("FormScreen"));
        QCOMPARE(driver.navigationTitle(), QStringLiteral("填写信息"));
        // Once the form is pushed, the home screen's button behind it no longer counts as visible.
        QVERIFY(!driver.isVisible(QStringLiteral("查看详情")));
        auto *form = qobject_cast<FormScreen *>(driver.topScreen());
        QVERIFY(form);

        // The placeholder finds the empty field; after typing, its current text finds it as well.
        QCOMPARE(driver.find(QStringLiteral("请输入姓名")), form->nameField);
        QVERIFY(driver.type(QStringLiteral("请输入姓名"), QStringLiteral("张三 Zhang")));
        QCOMPARE(form->nameField->text(), QStringLiteral("张三 Zhang"));
        QCOMPARE(driver.find(QStringLiteral("张三 Zhang")), form->nameField);
        // Object names work as lookup keys too.
        QVERIFY(driver.clear(QStringLiteral("nameField")));
        QCOMPARE(form->nameField->text(), QString());
        QVERIFY(driver.type(QStringLiteral("nameField"), QStringLiteral("abc李四")));
        QCOMPARE(form->nameField->text(), QStringLiteral("abc李四"));
        driver.pressReturn();
        QCOMPARE(driver.toast(), QStringLiteral("已保存：abc李四"));
        // 2100 ms on the manual clock outlasts the toast, so the toast reads empty afterwards.
        driver.advance(2100);
        QCOMPARE(driver.toast(), QString());

        QVERIFY(driver.tap(QStringLiteral("删除")));
        const auto alert = driver.alert();
        QVERIFY(alert.has_value());
        QCOMPARE(alert->title, QStringLiteral("确认删除？"));
        QCOMPARE(alert->message, QStringLiteral("删除后无法恢复"));
        QCOMPARE(alert->buttons, QStringList({ "取消", "删除" }));
        // The alert's own "删除" comes before the screen's, and the screen below takes no taps.
        QVERIFY(driver.find(QStringLiteral("删除")) != form->deleteButton);
        // While the alert is up, typing into the form's field fails, and the field keeps its
        // earlier text.
        QVERIFY(!driver.type(QStringLiteral("nameField"), QStringLiteral("x")));
        QVERIFY(driver.tapAlertButton(QStringLiteral("删除")));
        QCOMPARE(form->deleteChoice, 1);
        // Tapping an alert button dismisses the alert.
        QCOMPARE(driver.alertCount(), 0);
        QCOMPARE(form->nameField->text(), QStringLiteral("abc李四"));

        QTemporaryDir dir;
        QVERIFY(driver.screenshot(dir.filePath(QStringLiteral("form.png"))));
        QVERIFY(!QImage(dir.filePath(QStringLiteral("form.png"))).isNull());

        QVERIFY(driver.tap(QStringLiteral("返回")));
        QCOMPARE(driver.topScreenName(), QStringLiteral("HomeScreen"));
        QCOMPARE(driver.navigationTitle(), QStringLiteral("首页"));
        Animations::setInstant(false);
    }

    // Typed as a keyboard sends it: an emoji is one key whose text is the whole surrogate pair, Chinese comes from
    // the input method.
    void typingSendsWhatAKeyboardSends()
    {
        Window window;
        auto *home = new HomeScreen;
        window.setRootViewController(new NavigationController(home));
        // No clock is passed because nothing in this test waits on time.
        Driver driver(&window);
        InputLog log;
        home->searchField->installEventFilter(&log);
        // Expected split: "a", the emoji and "b" arrive as key presses, with the emoji's key text
        // holding both UTF-16 units. The Chinese character arrives as one input-method commit.
        QVERIFY(driver.type(QStringLiteral("searchField"), QStringLiteral("a😀李b")));
        QCOMPARE(log.keys, QStringList({ "a", "😀", "b" }));
        QCOMPARE(log.commits, QStringList({ "李" }));
        QCOMPARE(home->searchField->text(), QStringLiteral("a😀李b"));
    }

    // A tap that closes the page deletes the field; typing and clearing then report it instead of using it.
    void aTapThatClosesThePage_data()
    {
        // clearing selects driver.clear over driver.type; both must report failure in the same
        // situation.
        QTest::addColumn<bool>("clearing");
        QTest::newRow("type") << false;
        QTest::newRow("clear") << true;
    }
    void aTapThatClosesThePage()
    {
        QFETCH(bool, clearing);
        ManualClock clock;
        Window window;
        auto *home = new HomeScreen;
        auto *nav = new NavigationController(home);
        window.setRootViewController(nav);
        Driver driver(&window, &clock);
        QVERIFY(driver.tap(QStringLiteral("查看详情")));
        // Parented to the form, so the pop deletes the field with its page.
        auto *closing = new ClosingField(driver.topScreen());
        closing->setObjectName(QStringLiteral("closingField"));
        closing->setGeometry(20, 140, 335, 40);
        closing->show();
        // Focus moves to the home field before the pop. A driver that went on typing into whatever
        // has focus would fill searchField, so its staying empty shows the driver stopped.
        closing->onPress = [nav, home]() {
            home->searchField->setFocus();
            nav->popViewController(false);
        };
        // The QPointer turns null when the field is deleted, letting the test see the deletion
        // without touching a dangling pointer.
        QPointer<QLineEdit> field = closing;
        QVERIFY(clearing ? !driver.clear(QStringLiteral("closingField"))
                         : !driver.type(QStringLiteral("closingField"), QStringLiteral("abc")));
        QVERIFY(!field);
        QCOMPARE(driver.topScreenName(), QStringLiteral("HomeScreen"));
        QCOMPARE(home->searchField->text(), QString());
    }
};

QTEST_MAIN(TestDriver)
#include "tst_driver.moc"
