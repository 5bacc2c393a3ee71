#include "account/PersonalCenterViewController.h"
#include "account/SetRealNameViewController.h"
#include "app/KvSimpleManager.h"
#include "foundation/Documents.h"
#include "foundation/UserDefaults.h"
#include "support/AppHarness.h"
#include "support/LoggedInLaunch.h"
#include "ui/Button.h"
#include "ui/ImageLoader.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/TextField.h"

#include <QBuffer>
#include <QDirIterator>
#include <QLabel>
#include <QtTest>

namespace {
// Owner, group and other bits.
const QFile::Permissions kModeBits(0x7077);
const QFile::Permissions kOwnerFile = QFile::ReadOwner | QFile::WriteOwner;
const QFile::Permissions kOwnerFolder = kOwnerFile | QFile::ExeOwner;

BackendFake::Reply picture()
{
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    BackendFake::Reply reply;
    reply.contentType = "image/png";
    QBuffer buffer(&reply.body);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return reply;
}

// Where the app keeps pictures: its documents and the image cache.
QStringList pictureFolders()
{
    return { Documents::path(), ImageLoader::shared()->diskCacheDirectory() };
}

// Every file in those folders, with its mode.
QMap<QString, QFile::Permissions> pictureFiles()
{
    QMap<QString, QFile::Permissions> files;
    for (const QString &folder : pictureFolders()) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            files.insert(file, QFile::permissions(file) & kModeBits);
        }
    }
    return files;
}
} // namespace

class TestPersonalCenter : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<AppHarness> h;
    Driver &d() { return h->driver(); }
    KvSimpleManager *session() { return KvSimpleManager::sharedInstance(); }
    PersonalCenterViewController *page() { return qobject_cast<PersonalCenterViewController *>(d().topScreen()); }
    QString title(const char *button) { return qobject_cast<Button *>(d().find(button))->currentTitle(); }

    QString served(const char *path) { return h->backend().baseUrl().toString() + QLatin1String(path); }
    void pickFrom(const QString &button, const QString &source)
    {
        QVERIFY(d().tap(button));
        QVERIFY(d().tapAlertButton(source));
        QImage picked(300, 300, QImage::Format_RGB32);
        picked.fill(Qt::green);
        QVERIFY(h->imagePicker().pick(picked));
        d().advance(500);
    }

    // Logs the demo account in and gives it a picture of every kind: the head image of the mine tab and both
    // identity-card photos on record, cached; an identity-card photo and a head image picked on their pages.
    void withEveryPicture(QJsonObject &account)
    {
        for (const char *path : { "/head.png", "/front.png", "/back.png" })
            h->backend().route(path, [](const BackendFake::RecordedRequest &) { return picture(); });
        account = LoggedInLaunch::account();
        account["userImageUrl"] = served("/head.png");
        account["isRealname"] = "0";
        // A refused verification: the photos on record are shown and new ones can be picked.
        h->backend().setDefault("queryAuthenticationInfo",
            BackendFake::ok(QJsonObject { { "verifyStatus", "03" }, { "verifyManualStatus", "03" },
                { "contactName", "张三" }, { "certNo", "110101199003071234" }, { "verifyRemark", "照片不清晰" },
                { "imageFront", served("/front.png") }, { "imageBack", served("/back.png") } }));
        QVERIFY(LoggedInLaunch::launch(*h, account));
        QVERIFY(d().tap("我的"));
        QVERIFY(d().tap("实名制认证"));
        QVERIFY(d().waitFor([] { return pictureFiles().size() == 3; }));
        // The session in memory may keep this account's refused record from an earlier test; the toast of its
        // remark would stand over the page.
        d().advance(2500);
        pickFrom("picfrontBbutton", "从手机相册上传");
        QVERIFY(d().tap("top_btn_ic_back.png"));
        QVERIFY(d().tap("headImageButton"));
        pickFrom("headPhoto", "从手机相册选择");
        QVERIFY(d().waitFor([] { return pictureFiles().size() == 5; }));
    }

    // From the login page, with the password or by SMS code, back to the mine tab logged in. With a field named in
    // edited, that field is typed into last and, once the request is out, its last character becomes retyped.
    void logIn(const QString &mobile, bool bySms = false, const QString &edited = {}, QChar retyped = {})
    {
        const QStringList fields { "请输入手机号", bySms ? "请输入验证码" : "请输入密码" };
        const QStringList texts { mobile, bySms ? "123456" : "ampora123" };
        if (bySms)
            QVERIFY(d().tap("短信验证码登录"));
        for (int i : edited == fields.first() ? QList { 1, 0 } : QList { 0, 1 })
            QVERIFY(d().type(fields.at(i), texts.at(i)));
        QVERIFY(d().tap(bySms ? "登录" : "loginButton"));
        if (!edited.isEmpty()) {
            d().advance(200);
            const QString method = bySms ? "registCodeLogin" : "login";
            QVERIFY(d().waitFor([&] { return !h->backend().requestsFor(method).isEmpty(); }));
            // The password page's activity view blocks taps, not the keys of the focused field.
            d().pressKey(Qt::Key_Backspace);
            QVERIFY(d().typeHere(retyped));
            const QString text = texts.at(fields.indexOf(edited));
            QCOMPARE(qobject_cast<TextField *>(d().find(edited))->text(), text.chopped(1) + retyped);
        }
        QVERIFY(d().waitFor([&] {
            d().advance(100);
            return session()->isLogin && d().navigationTitle() == QStringLiteral("我的");
        }));
    }

    // Mine tab → head image.
    void openPage(const QJsonObject &account = LoggedInLaunch::account())
    {
        QVERIFY(LoggedInLaunch::launch(*h, account));
        QVERIFY(d().tap("我的"));
        QVERIFY(d().tap("headImageButton"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("个人信息"));
    }

private Q_SLOTS:
    void init()
    {
        KvSimpleManager::sharedInstance()->setIsLogin(false);
        h = std::make_unique<AppHarness>();
    }
    void cleanup() { h.reset(); }

    void mobileMask_data()
    {
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("shown");
        QTest::newRow("eleven digits") << "13800138000"
                                       << "138****8000";
        QTest::newRow("seven") << "1380013"
                               << "138****";
        QTest::newRow("five") << "13800"
                              << "138****";
        QTest::newRow("three") << "138"
                               << "138";
    }
    void mobileMask()
    {
        QFETCH(QString, mobile);
        QFETCH(QString, shown);
        QCOMPARE(PersonalCenterViewController::maskedMobile(mobile), shown);
    }

    void showsTheSession()
    {
        openPage();
        QCOMPARE(qobject_cast<QLabel *>(d().find("accountLabel"))->text(), QStringLiteral("138****8000"));
        QCOMPARE(title("nameButton"), QStringLiteral("张三"));
        QCOMPARE(title("sexButton"), QStringLiteral("男"));
        QCOMPARE(page()->addressText(), QStringLiteral("望京街道"));
        QCOMPARE(session()->nameText, QStringLiteral("张三"));
        QCOMPARE(session()->addText, QStringLiteral("望京街道"));
    }

    void nicknamePopup_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("toast");
        QTest::newRow("25 cut to 20") << QString(25, 'a') << QString(20, 'a') << "";
        // Cut on whole characters: a lone half of the emoji would be refused by "确定".
        QTest::newRow("an emoji as the 20th character") << QString(19, 'a') + "😀" << QString(19, 'a') << "";
        // A character of two typed as its two keys: the second passes the limit and is refused; the first, there
        // before it, stays, and "确定" refuses it as it refuses any emoji.
        QTest::newRow("a flag past the 20th character")
            << QString(18, 'a') + "🇨🇳" << QStringLiteral("张三") << "昵称格式由_,字母,汉字,数字组合";
        QTest::newRow("a skin-toned emoji past the 20th character")
            << QString(18, 'a') + "👍🏽" << QStringLiteral("张三") << "昵称格式由_,字母,汉字,数字组合";
        // The skin tone alone would join the 19th letter: refused, it takes nothing of what was typed.
        QTest::newRow("a skin tone typed after the 19th letter")
            << QString(19, 'a') + "👍🏽" << QString(19, 'a') << "";
        QTest::newRow("Chinese, digits, - and _") << "李四_2-x"
                                                  << "李四_2-x"
                                                  << "";
        QTest::newRow("a space") << "李 四"
                                 << "张三"
                                 << "昵称格式由_,字母,汉字,数字组合";
        QTest::newRow("a full stop") << "李四."
                                     << "张三"
                                     << "昵称格式由_,字母,汉字,数字组合";
    }
    void nicknamePopup()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, toast);
        openPage();
        QVERIFY(d().tap("nameButton"));
        auto *field = qobject_cast<TextField *>(d().find("nameTF"));
        QCOMPARE(field->text(), QStringLiteral("张三"));
        QVERIFY(d().clear("nameTF"));
        QVERIFY(d().type("nameTF", typed));
        QVERIFY(d().tap("确定"));
        QCOMPARE(d().toast(), toast);
        QCOMPARE(d().isVisible("WriteNameView"), !toast.isEmpty());
        QCOMPARE(title("nameButton"), kept);
        QCOMPARE(session()->nameText, kept);
    }

    void addressPopup()
    {
        openPage();
        QVERIFY(d().tap("addstress"));
        QCOMPARE(qobject_cast<TextField *>(d().find("addTF"))->text(), QStringLiteral("望京街道"));
        QVERIFY(d().clear("addTF"));
        QVERIFY(d().type("addTF", "a.b"));
        QVERIFY(d().tap("确定"));
        QCOMPARE(d().toast(), QStringLiteral("格式由_,字母,汉字,数字组合"));
        d().advance(2100);
        QVERIFY(d().clear("addTF"));
        QVERIFY(d().type("addTF", QString(49, 'b') + "😀"));
        QCOMPARE(qobject_cast<TextField *>(d().find("addTF"))->text(), QString(49, 'b'));
        QVERIFY(d().typeHere("👍🏽"));
        QCOMPARE(qobject_cast<TextField *>(d().find("addTF"))->text(), QString(49, 'b'));
        QVERIFY(d().clear("addTF"));
        QVERIFY(d().type("addTF", QString(60, 'b')));
        QVERIFY(d().tap("确定"));
        QVERIFY(!d().isVisible("CityChooseView"));
        QCOMPARE(page()->addressText(), QString(50, 'b'));
        QCOMPARE(session()->addText, QString(50, 'b'));
        // Cancel leaves the address as it is.
        QVERIFY(d().tap("addstress"));
        QVERIFY(d().tap("取消"));
        QVERIFY(!d().isVisible("CityChooseView"));
        QCOMPARE(page()->addressText(), QString(50, 'b'));
    }

    // Each pop-up of the page answered at the keyboard alone. The pop-up itself sends nothing: what it left is on
    // the page and goes with "提交".
    void popupsAnswerTheKeyboard_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("popup");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("param");
        QTest::addColumn<QString>("sent");
        struct Case {
            const char *name;
            QString opener;
            QString popup;
            QStringList keys;
            QString shown;
            QString param;
            QString sent;
        };
        // Tab puts the keyboard in the field first, then on "取消" and "确定"; the sex pop-up has "男" and "女".
        const QStringList name { "Tab", "Ctrl+A", "type:李四" };
        const QStringList address { "Tab", "Ctrl+A", "type:酒仙桥路" };
        const QString nick = "nameButton", nickPopup = "WriteNameView";
        const QString sex = "sexButton", sexPopup = "SexChooseView";
        const QString addr = "addstress", addrPopup = "CityChooseView";
        const QList<Case> cases {
            { "nickname, Tab to 确定, Space", nick, nickPopup, name + QStringList { "Tab", "Tab", "Space" }, "李四",
                "consName", "李四" },
            { "nickname, Tab to 确定, Return", nick, nickPopup, name + QStringList { "Tab", "Tab", "Return" }, "李四",
                "consName", "李四" },
            { "nickname, Shift+Tab to 确定, Space", nick, nickPopup, name + QStringList { "Shift+Tab", "Space" },
                "李四", "consName", "李四" },
            { "nickname, Return in the field", nick, nickPopup, name + QStringList { "Return" }, "李四", "consName",
                "李四" },
            { "nickname, Tab to 取消, Space", nick, nickPopup, name + QStringList { "Tab", "Space" }, "张三",
                "consName", "张三" },
            { "nickname, Escape", nick, nickPopup, name + QStringList { "Esc" }, "张三", "consName", "张三" },
            { "sex, Tab to 女, Space", sex, sexPopup, { "Tab", "Tab", "Space" }, "女", "consSex", "1" },
            { "sex, Tab to 女, Return", sex, sexPopup, { "Tab", "Tab", "Return" }, "女", "consSex", "1" },
            { "sex, Shift+Tab to 女, Space", sex, sexPopup, { "Shift+Tab", "Space" }, "女", "consSex", "1" },
            { "sex, Tab round the buttons, Return", sex, sexPopup, { "Tab", "Tab", "Tab", "Tab", "Return" }, "女",
                "consSex", "1" },
            { "sex, Shift+Tab round the buttons, Space", sex, sexPopup,
                { "Shift+Tab", "Shift+Tab", "Shift+Tab", "Space" }, "女", "consSex", "1" },
            // With the keyboard on "女": Escape chooses nothing.
            { "sex, Escape", sex, sexPopup, { "Tab", "Tab", "Esc" }, "男", "consSex", "0" },
            { "address, Tab to 确定, Space", addr, addrPopup, address + QStringList { "Tab", "Tab", "Space" },
                "酒仙桥路", "addr", "酒仙桥路" },
            { "address, Return in the field", addr, addrPopup, address + QStringList { "Return" }, "酒仙桥路", "addr",
                "酒仙桥路" },
            { "address, Escape", addr, addrPopup, address + QStringList { "Esc" }, "望京街道", "addr", "望京街道" },
        };
        for (const Case &c : cases)
            QTest::newRow(c.name) << c.opener << c.popup << c.keys << c.shown << c.param << c.sent;
    }
    void popupsAnswerTheKeyboard()
    {
        QFETCH(QString, opener);
        QFETCH(QString, popup);
        QFETCH(QStringList, keys);
        QFETCH(QString, shown);
        QFETCH(QString, param);
        QFETCH(QString, sent);
        h->backend().setDefault("updateUserInfo",
            BackendFake::json(QJsonObject { { "result", "1" }, { "message", "保存成功" }, { "consName", "张三" },
                { "data", LoggedInLaunch::account() } }));
        openPage();
        QVERIFY(d().tap(opener));
        QVERIFY(d().isVisible(popup));
        QVERIFY(d().pressKeys(keys));
        QVERIFY(!d().isVisible(popup));
        QCOMPARE(d().toast(), QString());
        const QString onPage = opener == "addstress" ? page()->addressText() : title(qPrintable(opener));
        QCOMPARE(onPage, shown);
        QVERIFY(h->backend().requestsFor("updateUserInfo").isEmpty());

        QVERIFY(d().tap("提交"));
        QVERIFY(d().waitFor([&] { return !h->backend().requestsFor("updateUserInfo").isEmpty(); }));
        const auto requests = h->backend().requestsFor("updateUserInfo");
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().json[param].toString(), sent);
    }

    // A refused nickname stays refused whichever key submits it: Return in the field toasts as "确定" does.
    void returnInTheFieldIsChecked()
    {
        openPage();
        QVERIFY(d().tap("nameButton"));
        QVERIFY(d().pressKeys({ "Tab", "Ctrl+A", "type:李 四", "Return" }));
        QCOMPARE(d().toast(), QStringLiteral("昵称格式由_,字母,汉字,数字组合"));
        QVERIFY(d().isVisible("WriteNameView"));
        QCOMPARE(title("nameButton"), QStringLiteral("张三"));
        QCOMPARE(qobject_cast<TextField *>(d().find("nameTF"))->text(), QStringLiteral("李 四"));
    }

    void saveNeedsEveryItemThenSendsThem()
    {
        QJsonObject account = LoggedInLaunch::account();
        account.remove("consSex");
        h->backend().setDefault("updateUserInfo",
            BackendFake::json(QJsonObject {
                { "result", "1" }, { "message", "保存成功" }, { "consName", "张三" }, { "data", account } }));
        openPage(account);
        QCOMPARE(title("sexButton"), QStringLiteral("未设置"));
        QVERIFY(d().tap("提交"));
        QCOMPARE(d().toast(), QStringLiteral("请把信息填写完整"));
        QVERIFY(h->backend().requestsFor("updateUserInfo").isEmpty());
        d().advance(2100);

        QVERIFY(d().tap("sexButton"));
        QVERIFY(d().tap("女"));
        QCOMPARE(title("sexButton"), QStringLiteral("女"));
        QVERIFY(d().tap("提交"));
        QVERIFY(d().waitFor([&] { return !h->backend().requestsFor("updateUserInfo").isEmpty(); }));
        const auto request = h->backend().requestsFor("updateUserInfo").first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.json["addr"].toString(), QStringLiteral("望京街道"));
        QCOMPARE(request.json["consName"].toString(), QStringLiteral("张三"));
        QCOMPARE(request.json["consSex"].toString(), QStringLiteral("1"));
        QCOMPARE(request.json["mobile"].toString(), QStringLiteral("13800138000"));
        // The head image (the placeholder here) goes as the escaped Base64 of a 75 x 75 PNG.
        const QByteArray base64 = QByteArray::fromPercentEncoding(request.json["userImageStr"].toString().toLatin1());
        QCOMPARE(QImage::fromData(QByteArray::fromBase64(base64), "PNG").size(), QSize(75, 75));
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("修改成功"); }));
        QCOMPARE(d().navigationTitle(), QStringLiteral("我的"));
    }

    void refusedSaveStays()
    {
        h->backend().setDefault(
            "updateUserInfo", BackendFake::json(QJsonObject { { "result", "0" }, { "message", "失败" } }));
        openPage();
        QVERIFY(d().tap("提交"));
        QVERIFY(d().waitFor([&] { return !h->backend().requestsFor("updateUserInfo").isEmpty(); }));
        d().waitFor([] { return false; }, 200);
        QCOMPARE(d().navigationTitle(), QStringLiteral("个人信息"));
        QCOMPARE(d().toast(), QString());
    }

    void headImageIsStoredSmall_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("source");
        QTest::newRow("camera") << "拍照上传" << int(ImagePicker::SourceType::Camera);
        QTest::newRow("library") << "从手机相册选择" << int(ImagePicker::SourceType::PhotoLibrary);
    }
    void headImageIsStoredSmall()
    {
        QFETCH(QString, choice);
        QFETCH(int, source);
        openPage();
        QVERIFY(d().tap("headPhoto"));
        QCOMPARE(d().alert()->buttons, (QStringList { "拍照上传", "从手机相册选择", "取消" }));
        QVERIFY(d().tapAlertButton(choice));
        QCOMPARE(int(h->imagePicker().presentations().last().source), source);
        QImage picked(300, 300, QImage::Format_RGB32);
        picked.fill(Qt::green);
        QVERIFY(h->imagePicker().pick(picked));
        d().advance(499);
        QVERIFY(!QFile::exists(Documents::filePath("headImage.png")));
        d().advance(1);
        QVERIFY(d().waitFor([&] { return page()->headImage->image().size() == QSize(75, 75); }));
        QFile file(Documents::filePath("headImage.png"));
        // The owner's alone, in a folder that is the owner's alone.
        const QFile::Permissions ownerGroupOther(0x7077);
        QCOMPARE(file.permissions() & ownerGroupOther, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(QFile::permissions(Documents::path()) & ownerGroupOther,
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(2) == QByteArray("\xFF\xD8"));
        QCOMPARE(QImage(file.fileName()).size(), QSize(75, 75));
    }

    // What the pop-ups keep across a logout is offered again to the same account only.
    void keptEditsStayWithTheirAccount_data()
    {
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::newRow("another account") << "13800138001"
                                         << ""
                                         << "";
        QTest::newRow("the same account") << "13800138000"
                                          << "李四"
                                          << "朝阳";
    }
    void keptEditsStayWithTheirAccount()
    {
        QFETCH(QString, next);
        QFETCH(QString, name);
        QFETCH(QString, address);
        // Accounts with no personal information on record: the pop-ups start from what was typed last.
        QJsonObject account = LoggedInLaunch::account();
        account.remove("consName");
        account.remove("addr");
        openPage(account);
        QVERIFY(d().tap("nameButton"));
        QVERIFY(d().clear("nameTF"));
        QVERIFY(d().type("nameTF", "李四"));
        QVERIFY(d().tap("确定"));
        QVERIFY(d().tap("addstress"));
        QVERIFY(d().clear("addTF"));
        QVERIFY(d().type("addTF", "朝阳"));
        QVERIFY(d().tap("确定"));
        QVERIFY(d().tap("outLogin"));
        QVERIFY(d().tapAlertButton("确定"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("我的"));

        account.insert("mobile", next);
        account.insert("consNo", next == "13800138000" ? "C1" : "C2");
        h->backend().setDefault("login", BackendFake::ok(account));
        QVERIFY(d().tap("headImageButton"));
        d().advance(2500); // the login gate's toast has gone
        logIn(next);
        if (QTest::currentTestFailed())
            return;
        d().advance(2500); // and the login's toast
        QVERIFY(d().tap("headImageButton"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("个人信息"));
        QVERIFY(d().tap("nameButton"));
        QCOMPARE(qobject_cast<TextField *>(d().find("nameTF"))->text(), name);
        QVERIFY(d().tap("取消"));
        QVERIFY(d().tap("addstress"));
        QCOMPARE(qobject_cast<TextField *>(d().find("addTF"))->text(), address);
    }

    void unsavableHeadImageIsNotShown()
    {
        openPage();
        // A folder where the file goes stops the save, whoever runs the test.
        QVERIFY(QDir().mkpath(PersonalCenterViewController::getheadPath()));
        pickFrom("headPhoto", "从手机相册选择");
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("图片保存失败"); }));
        QCOMPARE(page()->headImage->imageName(), QStringLiteral("头像100"));
    }

    void logoutLeavesNoPictureOfTheAccount()
    {
        QJsonObject account;
        withEveryPicture(account);
        if (QTest::currentTestFailed())
            return;
        // The three cached pictures, the identity-card photo and the head image: the owner's alone.
        const auto files = pictureFiles();
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            QVERIFY2(it.value() == kOwnerFile, qPrintable(it.key()));
        for (const QString &folder : pictureFolders())
            QCOMPARE(QFile::permissions(folder) & kModeBits, kOwnerFolder);

        QVERIFY(d().tap("outLogin"));
        QVERIFY(d().tapAlertButton("确定"));
        QVERIFY(d().waitFor([] { return pictureFiles().isEmpty(); }));
        // Nor in memory: the head image at the mine tab's size has to be fetched again.
        ImageView probe;
        probe.resize(75, 75);
        ImageLoader::shared()->load(QUrl(served("/head.png")), &probe);
        QVERIFY(ImageLoader::shared()->isLoading(&probe));
    }

    // The session lives in memory: after a restart the next person can log in without a logout. A login of another
    // account leaves nothing of the last one's pictures; the same account's stay. What decides is the login that was
    // sent, whatever the fields hold when its reply comes.
    void loginOfAnotherAccountLeavesNoPictureOfTheLast_data()
    {
        QTest::addColumn<bool>("bySms");
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QChar>("retyped");
        QTest::newRow("another account, password") << false << "13800138001" << false << QString() << QChar();
        QTest::newRow("another account, SMS code") << true << "13800138001" << false << QString() << QChar();
        QTest::newRow("the same account, password") << false << "13800138000" << true << QString() << QChar();
        QTest::newRow("the same account, SMS code") << true << "13800138000" << true << QString() << QChar();
        QTest::newRow("the same account, number edited while the password login is out")
            << false << "13800138000" << true << "请输入手机号" << QChar('9');
        QTest::newRow("the same account, password edited while the login is out")
            << false << "13800138000" << true << "请输入密码" << QChar('X');
        QTest::newRow("another account, number edited to the last one's while the SMS login is out")
            << true << "13800138001" << false << "请输入手机号" << QChar('0');
    }
    void loginOfAnotherAccountLeavesNoPictureOfTheLast()
    {
        QFETCH(bool, bySms);
        QFETCH(QString, next);
        QFETCH(bool, kept);
        QFETCH(QString, edited);
        QFETCH(QChar, retyped);
        QJsonObject account;
        withEveryPicture(account);
        if (QTest::currentTestFailed())
            return;
        // What a save cut short by a crash leaves beside the identity-card photo.
        QFile stray(SetRealNameViewController::getheadPath() + ".a1B2c3");
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.write("\xFF\xD8");
        stray.close();
        const QStringList before = pictureFiles().keys();

        // Restarted on a desktop without a keyring: nobody is logged in, the last login's number stays stored.
        h->credentials().remove("userpwd");
        h->relaunch();
        QVERIFY(!session()->isLogin);
        if (next != account["mobile"].toString()) {
            account["mobile"] = next;
            account["consNo"] = "C2";
            account["userImageUrl"] = "";
        }
        BackendFake::Reply reply = BackendFake::ok(account);
        // Time to edit a field before the reply comes.
        reply.delayMs = edited.isEmpty() ? 0 : 1000;
        h->backend().setDefault(bySms ? "registCodeLogin" : "login", reply);
        QVERIFY(d().tap("我的"));
        QVERIFY(d().tap("headImageButton"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("登录"));
        logIn(next, bySms, edited, retyped);
        if (QTest::currentTestFailed())
            return;
        if (kept) {
            // A clearing would have emptied the image cache at once, before the login's reply was handled.
            QCOMPARE(pictureFiles().keys(), before);
        } else {
            QVERIFY2(d().waitFor([] { return pictureFiles().isEmpty(); }),
                qPrintable(QStringList(pictureFiles().keys()).join(' ')));
        }
        QCOMPARE(session()->mobile, next);
        QCOMPARE(UserDefaults::standard()->string("username"), next);
        if (!bySms)
            QCOMPARE(h->credentials().secrets().value("userpwd"), QStringLiteral("ampora123"));
    }

    void logoutClearsTheSessionAndTheKeychain()
    {
        // An identity-card photo taken on this account earlier.
        QFile photo(SetRealNameViewController::getheadPath());
        QVERIFY(photo.open(QIODevice::WriteOnly));
        photo.write("\xFF\xD8");
        photo.close();
        openPage();
        QVERIFY(d().tap("outLogin"));
        const auto alert = d().alert();
        QCOMPARE(alert->title, QStringLiteral("温馨提示"));
        QCOMPARE(alert->message, QStringLiteral("是否退出"));
        QCOMPARE(alert->buttons, (QStringList { "取消", "确定" }));
        QVERIFY(d().tapAlertButton("取消"));
        QVERIFY(session()->isLogin);
        QVERIFY(d().tap("outLogin"));
        QVERIFY(d().tapAlertButton("确定"));
        QCOMPARE(UserDefaults::standard()->string("islogin"), QStringLiteral("0"));
        QVERIFY(!session()->isLogin);
        QCOMPARE(session()->mobile, QString());
        QCOMPARE(session()->consName, QString());
        QVERIFY(!h->credentials().secrets().contains("userpwd"));
        QCOMPARE(UserDefaults::standard()->string("username"), QStringLiteral("13800138000"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("我的"));
        QVERIFY(d().waitFor([] { return !QFile::exists(SetRealNameViewController::getheadPath()); }));
        // The next launch logs nobody in.
        h->backend().clear();
        h->relaunch();
        d().waitFor([] { return false; }, 200);
        QVERIFY(h->backend().requestsFor("login").isEmpty());
    }
};

QTEST_MAIN(TestPersonalCenter)
#include "tst_personalcenter.moc"
