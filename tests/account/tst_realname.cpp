/*
 * Exercises the real-name verification page end to end. A logged-in launch sets the isRealname
 * value, the Mine tab leads to the page, and the tests cover the photo pickers, the form checks,
 * the submission request and the review states loaded from the backend. Each test builds a new
 * AppHarness after clearing the login flag in the shared KvSimpleManager, because that singleton
 * outlives each harness. Photos come from the harness's fake image picker, and the driver's
 * advance call moves time forward because the page stores a pick only after a delay. Backend
 * replies are set per endpoint before the page opens, and requests are read back from the fake
 * afterwards to check what was sent.
 */
#include "account/SetRealNameViewController.h"
#include "app/KvSimpleManager.h"
#include "foundation/Documents.h"
#include "support/AppHarness.h"
#include "support/FormInput.h"
#include "support/LoggedInLaunch.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/TextField.h"

#include <QLabel>
#include <QRegularExpression>
#include <QtTest>

namespace {
// Placeholder texts that typeInto uses to locate the name and ID number fields.
const QString kName = QStringLiteral("请输入身份证上的姓名");
const QString kNumber = QStringLiteral("请输入身份证号码");

// Red on the left, blue on the right, with a gradient so the PNG is not trivial.
QImage cardPhoto()
{
    // The image is 240 x 160 with the colour split at x = 120. Once the page scales it to 120 x
    // 120 the split sits at x = 60, so the sample pixels at x 20 and x 100 fall well inside each
    // half.
    QImage image(240, 160, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, x < 120 ? qRgb(220, y, 30) : qRgb(30, y, 220));
    return image;
}

QJsonObject record(const QString &status, const QString &remark)
{
    // Both the automatic and the manual status are set to the same value, so the result holds
    // whichever of the two the page reads.
    return QJsonObject { { "verifyStatus", status }, { "verifyManualStatus", status }, { "contactName", "张三" },
        { "certNo", "110101199003071234" }, { "verifyRemark", remark }, { "imageFront", "" }, { "imageBack", "" } };
}
} // namespace

class TestRealName : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<AppHarness> h;
    Driver &d() { return h->driver(); }
    // The process-wide session object whose isRealname and verifyStatus the tests check after
    // submission and review.
    KvSimpleManager *session() { return KvSimpleManager::sharedInstance(); }
    SetRealNameViewController *page() { return qobject_cast<SetRealNameViewController *>(d().topScreen()); }
    bool shown(const char *name) { return d().find(QString::fromLatin1(name)) != nullptr; }
    // Found by object name, so renaming the label breaks reviewStates and
    // verifiedUserSeesTheLockedForm.
    QLabel *statusLine() { return page()->findChild<QLabel *>("statusLabel"); }

    // Mine tab → "实名制认证".
    void openPage(const QString &isRealname)
    {
        // The isRealname value chooses the state the page opens in: these tests use -1 when
        // nothing was submitted, 0 when a submission is queried, and 1 for a verified account.
        QJsonObject account = LoggedInLaunch::account();
        account["isRealname"] = isRealname;
        QVERIFY(LoggedInLaunch::launch(*h, account));
        QVERIFY(d().tap("我的"));
        QVERIFY(d().tap("实名制认证"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("实名认证"));
    }
    // Picks a photo from the library; the page stores it half a second later.
    void choosePhoto(const char *button, const QImage &photo = cardPhoto())
    {
        QVERIFY(d().tap(QString::fromLatin1(button)));
        // The button must offer the photo library, the camera and cancel, in that order.
        QCOMPARE(d().alert()->buttons,
            (QStringList { QStringLiteral("从手机相册上传"), QStringLiteral("拍照上传"), QStringLiteral("取消") }));
        QVERIFY(d().tapAlertButton(QStringLiteral("从手机相册上传")));
        // The picker must come from the photo library with editing allowed.
        QVERIFY(h->imagePicker().presentations().last().allowsEditing);
        QCOMPARE(int(h->imagePicker().presentations().last().source), int(ImagePicker::SourceType::PhotoLibrary));
        QVERIFY(h->imagePicker().pick(photo));
        // The advance covers the store delay, but callers still wait, because the save may finish
        // on a later event.
        d().advance(500);
    }
    void pickPhoto(const char *button, bool front)
    {
        choosePhoto(button);
        // ischoose marks the front side as picked and ischoose2 the back side.
        QVERIFY(d().waitFor([&] { return front ? page()->ischoose : page()->ischoose2; }));
    }
    void fill(const QString &name, const QString &number)
    {
        QVERIFY(typeInto(d(), { { kName, name }, { kNumber, number } }));
    }

private Q_SLOTS:
    void init()
    {
        // The login flag lives in a singleton that outlives each harness, so it is cleared before
        // the next harness is built.
        KvSimpleManager::sharedInstance()->setIsLogin(false);
        h = std::make_unique<AppHarness>();
    }
    void cleanup() { h.reset(); }

    void checksInOrder_data()
    {
        // Each row passes every earlier check and fails only the next one. Well-formed ID numbers
        // therefore end at the missing-photo message: 15 or 18 digits, or 17 digits followed by X
        // or x, pass, while 16 digits fail.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("toast");
        const QString noPhotos = QStringLiteral("请添加身份证图片");
        QTest::newRow("empty name") << ""
                                    << ""
                                    << "真实姓名不能为空";
        QTest::newRow("latin letter") << "张a"
                                      << ""
                                      << "请输入汉字";
        QTest::newRow("space") << "张 三"
                               << ""
                               << "请输入汉字";
        // One character repeated 31 times is one past the 30-character limit. The 30-character row
        // passes that check and fails on the empty number instead.
        QTest::newRow("31 characters") << QString(31, QChar(0x5F20)) << ""
                                       << "最多可以输入30个汉字";
        QTest::newRow("30 characters, empty number") << QString(30, QChar(0x5F20)) << ""
                                                     << "身份证号码不能为空";
        QTest::newRow("16 digits") << "张三"
                                   << "1101011990030712"
                                   << "请输入正确的身份证号码";
        QTest::newRow("15 digits") << "张三"
                                   << "110101900307123" << noPhotos;
        QTest::newRow("18 digits") << "张三"
                                   << "110101199003071234" << noPhotos;
        QTest::newRow("17 digits and X") << "张三"
                                         << "11010119900307123X" << noPhotos;
        QTest::newRow("17 digits and x") << "张三"
                                         << "11010119900307123x" << noPhotos;
    }
    void checksInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, number);
        QFETCH(QString, toast);
        openPage("-1");
        fill(name, number);
        QVERIFY(d().tap("submitButton"));
        QCOMPARE(d().toast(), toast);
        // A failed check, including the photo check, must never send the request.
        QVERIFY(h->backend().requestsFor("addUserNameAuthentication").isEmpty());
    }

    void oneSideIsNotEnough()
    {
        openPage("-1");
        // A front photo alone still fails the photo check.
        pickPhoto("picfrontBbutton", true);
        fill("张三", "110101199003071234");
        QVERIFY(d().tap("submitButton"));
        QCOMPARE(d().toast(), QStringLiteral("请添加身份证图片"));
    }

    void cancelledPickChangesNothing()
    {
        openPage("-1");
        QVERIFY(d().tap("picBackButton"));
        QVERIFY(d().tapAlertButton(QStringLiteral("拍照上传")));
        QCOMPARE(int(h->imagePicker().presentations().last().source), int(ImagePicker::SourceType::Camera));
        QVERIFY(h->imagePicker().cancel());
        d().advance(1000);
        d().waitFor([] { return false; }, 100);
        QVERIFY(!page()->ischoose2);
        QCOMPARE(page()->backImage->imageName(), QStringLiteral("pic2_02"));
    }

    void submissionPostsTheEscapedPhotos()
    {
        h->backend().setDefault("addUserNameAuthentication", BackendFake::ok(QJsonArray(), QStringLiteral("成功")));
        openPage("-1");
        pickPhoto("picfrontBbutton", true);
        pickPhoto("picBackButton", false);
        // The working file holds the last pick as a 120 x 120 JPEG that only its owner may read.
        QFile file(Documents::filePath("IDCard.png"));
        // The mask 0x7077 keeps the owner, group and other bits and drops Qt's user bits, which
        // only repeat whichever of those applies to the current user. Only owner read and write
        // may remain.
        QCOMPARE(file.permissions() & QFile::Permissions(0x7077), QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // FF D8 is the JPEG start marker, checked even though the file name ends in .png.
        QVERIFY(file.read(2) == QByteArray("\xFF\xD8"));
        QCOMPARE(QImage(file.fileName()).size(), QSize(120, 120));
        // The preview on the page has the same 120 x 120 size.
        QCOMPARE(page()->frontImage->image().size(), QSize(120, 120));

        fill("张三", "11010119900307123X");
        QVERIFY(d().tap("submitButton"));
        QVERIFY(d().waitFor([&] { return !h->backend().requestsFor("addUserNameAuthentication").isEmpty(); }));
        const auto request = h->backend().requestsFor("addUserNameAuthentication").first();
        QCOMPARE(request.method, QByteArray("POST"));
        // keys() comes back sorted, so this requires exactly these six fields and no others.
        QCOMPARE(request.json.keys(),
            (QStringList { "certNo", "certType", "contactName", "imageBack", "imageFront", "mobile" }));
        QCOMPARE(request.json["mobile"].toString(), QStringLiteral("13800138000"));
        QCOMPARE(request.json["contactName"].toString(), QStringLiteral("张三"));
        QCOMPARE(request.json["certNo"].toString(), QStringLiteral("11010119900307123X"));
        QCOMPARE(request.json["certType"].toString(), QStringLiteral("01"));
        for (const char *side : { "imageFront", "imageBack" }) {
            const QString sent = request.json[side].toString();
            // Base64 whose "+", "/" and "=" travel as %2B, %2F and %3D.
            QVERIFY2(QRegularExpression("^[A-Za-z0-9]*(%2B|%2F|%3D)[A-Za-z0-9%]*$").match(sent).hasMatch(), side);
            const QByteArray base64 = QByteArray::fromPercentEncoding(sent.toLatin1());
            QVERIFY(QRegularExpression("^[A-Za-z0-9+/]+=*$").match(QString::fromLatin1(base64)).hasMatch());
            // The unescaped Base64 decodes as PNG and must still be 120 x 120.
            const QImage photo = QImage::fromData(QByteArray::fromBase64(base64), "PNG");
            QCOMPARE(photo.size(), QSize(120, 120));
            // Still red on the left and blue on the right.
            QVERIFY(qRed(photo.pixel(20, 60)) > 150 && qBlue(photo.pixel(20, 60)) < 100);
            QVERIFY(qBlue(photo.pixel(100, 60)) > 150 && qRed(photo.pixel(100, 60)) < 100);
        }
        // On the wire the escapes are escaped again by the form encoding.
        QVERIFY(request.body.contains("%252B") || request.body.contains("%252F") || request.body.contains("%253D"));

        // On success the session moves to isRealname 0 with verifyStatus 01, the submit button is
        // gone, and the step image and inputs switch to their locked state.
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("提交成功"); }));
        QCOMPARE(session()->isRealname, QStringLiteral("0"));
        QCOMPARE(session()->verifyStatus, QStringLiteral("01"));
        QVERIFY(!shown("submitButton"));
        QCOMPARE(page()->waitImageView->imageName(), QStringLiteral("set_real_step02en"));
        QVERIFY(!page()->IDCard->isEnabled());
        QVERIFY(!page()->picBackButton->isEnabled());
    }

    void refusedSubmissionKeepsTheFormOpen()
    {
        // A reply with result "0" shows its message as the toast and leaves the session, the
        // button and the step image unchanged.
        h->backend().setDefault("addUserNameAuthentication",
            BackendFake::json(QJsonObject { { "result", "0" }, { "message", "身份证号码已被使用" } }));
        openPage("-1");
        pickPhoto("picfrontBbutton", true);
        pickPhoto("picBackButton", false);
        fill("张三", "110101199003071234");
        QVERIFY(d().tap("submitButton"));
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("身份证号码已被使用"); }));
        QCOMPARE(session()->isRealname, QStringLiteral("-1"));
        QVERIFY(shown("submitButton"));
        QVERIFY(page()->IDCard->isEnabled());
        QCOMPARE(page()->waitImageView->imageName(), QStringLiteral("set_real_step02un"));
    }

    void unsavablePhotoIsNotPicked_data()
    {
        // Both hold for root, which ignores file modes.
        QTest::addColumn<bool>("folderIsAFile");
        QTest::newRow("a folder in the photo's place") << false;
        QTest::newRow("a file in the documents folder's place") << true;
    }
    void unsavablePhotoIsNotPicked()
    {
        // Both setups make storing the next photo fail: a folder takes the photo file's place, or
        // a plain file takes the documents folder's place.
        QFETCH(bool, folderIsAFile);
        openPage("-1");
        pickPhoto("picfrontBbutton", true);
        const QImage front = page()->frontImage->image().toImage();
        const QString frontSent = page()->baseStringFont;
        if (folderIsAFile) {
            const QString documents = Documents::path();
            QVERIFY(QDir(documents).removeRecursively());
            QFile file(documents);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            // getheadPath is the working file from the first pick. Deleting it and making a folder
            // under the same name blocks the next write.
            QVERIFY(QFile::remove(SetRealNameViewController::getheadPath()));
            QVERIFY(QDir().mkdir(SetRealNameViewController::getheadPath()));
        }

        choosePhoto("picBackButton");
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("图片保存失败"); }));
        QVERIFY(!page()->ischoose2);
        QCOMPARE(page()->backImage->imageName(), QStringLiteral("pic2_02"));
        // A second photo for the front that cannot be stored leaves the first one picked.
        d().advance(2100);
        QImage other(200, 200, QImage::Format_RGB32);
        other.fill(Qt::yellow);
        choosePhoto("picfrontBbutton", other);
        QVERIFY(d().waitFor([&] { return d().toast() == QStringLiteral("图片保存失败"); }));
        QVERIFY(page()->ischoose);
        // The failed save must replace neither the front image nor its encoded string in
        // baseStringFont.
        QCOMPARE(page()->frontImage->image().toImage(), front);
        QCOMPARE(page()->baseStringFont, frontSent);

        d().advance(2100);
        fill("张三", "110101199003071234");
        QVERIFY(d().tap("submitButton"));
        // Only the front side counts as picked, so submission stops at the photo check.
        QCOMPARE(d().toast(), QStringLiteral("请添加身份证图片"));
        d().waitFor([] { return false; }, 100);
        QVERIFY(h->backend().requestsFor("addUserNameAuthentication").isEmpty());
    }

    void neverSubmittedMakesNoQuery()
    {
        // With isRealname -1 the page queries nothing, shows the submit button and keeps the last
        // step image in its unreached form.
        openPage("-1");
        d().waitFor([] { return false; }, 200);
        QVERIFY(h->backend().requestsFor("queryAuthenticationInfo").isEmpty());
        QVERIFY(shown("submitButton"));
        QCOMPARE(page()->ResultImageView->imageName(), QStringLiteral("set_real_step03un"));
    }

    void reviewStates_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("remark");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QString>("line");
        // Status 01 locks the form. Status 03 reopens it and shows the refusal remark. Status 02
        // locks it and shows the remark, or a fixed line when the remark is empty.
        QTest::newRow("under review") << "01"
                                      << "资料审核中" << false << "资料审核中";
        QTest::newRow("refused") << "03"
                                 << "照片不清晰" << true << "认证失败：照片不清晰";
        QTest::newRow("passed with a remark") << "02"
                                              << "已核实" << false << "审核说明：已核实";
        QTest::newRow("passed") << "02"
                                << "" << false << "审核说明：恭喜你通过实名认证审核";
    }
    void reviewStates()
    {
        QFETCH(QString, status);
        QFETCH(QString, remark);
        QFETCH(bool, editable);
        QFETCH(QString, line);
        h->backend().setDefault("queryAuthenticationInfo", BackendFake::ok(record(status, remark)));
        openPage("0");
        QVERIFY(d().waitFor([&] { return statusLine()->text() == line; }));
        QCOMPARE(h->backend().requestsFor("queryAuthenticationInfo").first().json,
            (QJsonObject { { "mobile", "13800138000" } }));
        QCOMPARE(page()->nameTextField->text(), QStringLiteral("张三"));
        QCOMPARE(page()->IDCard->text(), QStringLiteral("110101199003071234"));
        QCOMPARE(shown("submitButton"), editable);
        QCOMPARE(page()->IDCard->isEnabled(), editable);
        // Only a passed review sets the session's isRealname to 1.
        if (status == "02")
            QCOMPARE(session()->isRealname, QStringLiteral("1"));
        // Photos on record do not count as picked.
        if (editable) {
            QVERIFY(d().tap("submitButton"));
            QCOMPARE(d().toast(), QStringLiteral("请添加身份证图片"));
        }
    }

    void verifiedUserSeesTheLockedForm()
    {
        // Even when the query is refused, isRealname 1 locks the form and uses the reached step
        // image.
        h->backend().setDefault(
            "queryAuthenticationInfo", BackendFake::json(QJsonObject { { "result", "0" }, { "message", "查询失败" } }));
        openPage("1");
        QVERIFY(h->backend().waitForRequests(1));
        d().waitFor([] { return false; }, 100);
        QVERIFY(!shown("submitButton"));
        QVERIFY(!page()->nameTextField->isEnabled());
        // The status label must sit exactly where the hidden submit button would be.
        QCOMPARE(statusLine()->pos(), page()->submitButton->pos());
        QCOMPARE(page()->ResultImageView->imageName(), QStringLiteral("set_real_step03en"));
    }

    void pageClosedWhileThePhotoIsStoredGetsNothing()
    {
        // The page is left after the pick but before the delayed store, so the store finishes with
        // no page to update.
        openPage("-1");
        QVERIFY(d().tap("picfrontBbutton"));
        QVERIFY(d().tapAlertButton(QStringLiteral("从手机相册上传")));
        QVERIFY(h->imagePicker().pick(cardPhoto()));
        d().advance(500);
        // The back button is found by its image name.
        QVERIFY(d().tap("top_btn_ic_back.png"));
        QCOMPARE(d().navigationTitle(), QStringLiteral("我的"));
        // The file is still written; nothing reaches the page that is gone.
        QVERIFY(d().waitFor([] { return QImage(Documents::filePath("IDCard.png")).size() == QSize(120, 120); }));
        // Extra events give any late callback the chance to reach the closed page; the test has no
        // further check and passes if nothing breaks.
        d().waitFor([] { return false; }, 100);
    }
};

QTEST_MAIN(TestRealName)
#include "tst_realname.moc"
