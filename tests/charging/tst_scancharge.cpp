/*
 * Drives the scan-to-charge flow end to end through an AppHarness and its Driver, with
 * FakeQrScanner standing in for the camera and a BackendFake answering "quickMarkVerifyCharge".
 * Most tests start from a logged-in launch, tap through the charging tab to the scanner screen,
 * feed it reads and check the recorded requests, the result screens, the torch button, the scan
 * line and the capture preset. init installs the fake scanner before building the harness, and
 * cleanup undoes both in reverse order and calls Device::reset, so screen modes and scanner
 * settings from one test do not reach the next. The last test removes the fake and points the real
 * scanner at a generated QR picture through an environment variable.
 */
#include "LoggedIn.h"

#include "app/AppDelegate.h"
#include "charging/ChongdianViewController.h"
#include "charging/ScanChargeViewController.h"
#include "charging/ScanOverViewController.h"
#include "device/Device.h"
#include "support/FakeQrScanner.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"

#define ZX_USE_UTF8
#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/MultiFormatWriter.h>

#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>

namespace {
// A camera-sized picture of one QR code holding text.
QImage qrPicture(const QString &text)
{
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    writer.setEncoding(ZXing::CharacterSet::UTF8);
    const ZXing::BitMatrix m = writer.encode(text.toStdString(), 0, 0);
    // A grey 1280x720 frame stands in for a camera image, with the code on a white square at its
    // centre.
    QImage image(1280, 720, QImage::Format_RGB32);
    image.fill(QColor(90, 90, 90));
    QPainter p(&image);
    // The matrix plus four white cells on each side must fit about 400 pixels: a 29-cell matrix
    // gives 400 / 37 = 10 pixels a cell and a white square of 370 pixels.
    const int cell = 400 / (m.width() + 8);
    p.fillRect(QRect(640 - cell * (m.width() + 8) / 2, 360 - cell * (m.height() + 8) / 2, cell * (m.width() + 8),
                     cell * (m.height() + 8)),
               Qt::white);
    // Top-left of the matrix, four cells in from the white square's edge on each side, so the code
    // sits centred in its quiet zone.
    const int x0 = 640 - cell * m.width() / 2, y0 = 360 - cell * m.height() / 2;
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x)
            if (m.get(x, y))
                p.fillRect(x0 + x * cell, y0 + y * cell, cell, cell, Qt::black);
    return image;
}
} // namespace

class TestScanCharge : public QObject {
    Q_OBJECT
private:
    // Built fresh in init and destroyed in cleanup, so every test starts a new app.
    std::unique_ptr<AppHarness> h;
    Driver &d() { return h->driver(); }
    // Null whenever the top screen is not the scanner, which the tests use to accept a scanner
    // that has already been left.
    ScanChargeViewController *scanner() { return qobject_cast<ScanChargeViewController *>(d().topScreen()); }
    QString label(const QString &name) { return d().topScreen()->findChild<QLabel *>(name)->text(); }

    // The session object is passed to launchLoggedIn; the 500 ms advance lets the push animation
    // finish before the top screen is checked.
    void openScanner(const QJsonObject &session = {})
    {
        launchLoggedIn(*h, session);
        QVERIFY(d().tap("充电"));
        QVERIFY(d().tap("扫码充电"));
        d().advance(500);
        QVERIFY(scanner());
    }
    // Every request recorded for that method name, in arrival order, so counts reveal duplicate
    // sends.
    QList<BackendFake::RecordedRequest> scans() { return h->backend().requestsFor("quickMarkVerifyCharge"); }

private Q_SLOTS:
    void init()
    {
        // The fake goes in before the harness exists and comes out only after it is gone.
        FakeQrScanner::install();
        h = std::make_unique<AppHarness>();
    }
    void cleanup()
    {
        h.reset();
        FakeQrScanner::uninstall();
        Device::reset();
    }

    void textIsSentUnchangedOnceWithTheConsumerNumber_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("plain") << "AMPORA:PILE:1101000001:2";
        // Spaces, commas, quotes, a percent sequence and Chinese check that the read text reaches
        // the backend with nothing trimmed, escaped or decoded.
        QTest::newRow("spaces, punctuation, Chinese") << "桩 1101000001, 枪#2 & \"x\"=y%20";
    }
    void textIsSentUnchangedOnceWithTheConsumerNumber()
    {
        QFETCH(QString, code);
        // A result of "0" leads to the failure screen, which the test waits for at the end.
        h->backend().setDefault("quickMarkVerifyCharge", BackendFake::json(QJsonObject{{"result", "0"}}));
        openScanner();
        FakeQrScanner *camera = FakeQrScanner::last();
        QVERIFY(camera->isRunning());
        // The same code in several frames, and two codes in one.
        QVERIFY(camera->deliver({code, "second code"}));
        camera->deliverAnyway({code});
        camera->deliverAnyway({code});
        QVERIFY(h->backend().waitForRequests(1));
        // A further 200 ms lets any late duplicate request arrive before counting.
        d().waitFor([] { return false; }, 200);
        QCOMPARE(scans().size(), 1);
        // The consumer number comes with the logged-in session; the read text is sent as
        // encryptData exactly as read.
        QCOMPARE(scans().first().json, (QJsonObject{{"consNo", "9000138000"}, {"encryptData", code}}));
        QVERIFY(!camera->isRunning());
        QVERIFY(!scanner() || !scanner()->preview()->isVisible());
        QVERIFY(d().waitFor([&] { return d().topScreenName() == "NotScanChargeViewController"; }));
    }

    void emptyReadStopsAndSendsNothing()
    {
        openScanner();
        // An empty read still stops the camera and hides the preview, but sends no request.
        QVERIFY(FakeQrScanner::last()->deliver({}));
        d().waitFor([] { return false; }, 200);
        QVERIFY(scans().isEmpty());
        QVERIFY(!FakeQrScanner::last()->isRunning());
        QVERIFY(!scanner()->preview()->isVisible());
    }

    void successPage_data()
    {
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("checkShown");
        QTest::addColumn<QString>("operTime");
        QTest::addColumn<QString>("gun");
        QTest::addColumn<QString>("forward");
        const QJsonObject common{{"amountNo", "30.00"}, {"checkCode", "482913"}, {"equipNo", "1101000001"},
                                 {"failReason", ""}, {"tradeFlowNo", "T1"}};
        // The rows mix numbers and strings for markVerifyType, gunNo and forwardMoney, so both
        // JSON types must be read.
        QJsonObject deducted = common;
        deducted.insert("markVerifyType", 2);
        deducted.insert("gunNo", "2");
        deducted.insert("forwardMoney", 30);
        deducted.insert("operTime", "2026-12-13 12:00");
        QJsonObject prepaid = common;
        prepaid.insert("markVerifyType", "1");
        prepaid.insert("gunNo", 1);
        prepaid.insert("forwardMoney", "20.5");
        // Type 2 shows the deducted caption, hides the check code, fills the time label with the
        // balance and shows the gun number bare; any other type shows the check code, an empty
        // time label and the gun as "1号枪".
        QTest::newRow("type 2") << deducted << "扣费金额" << false << "账户余额:100.00" << "2" << "30";
        QTest::newRow("other type") << prepaid << "充电金额" << true << "" << "1号枪" << "20.5";
    }
    void successPage()
    {
        QFETCH(QJsonObject, data);
        QFETCH(QString, caption);
        QFETCH(bool, checkShown);
        QFETCH(QString, operTime);
        QFETCH(QString, gun);
        QFETCH(QString, forward);
        h->backend().setDefault("quickMarkVerifyCharge", BackendFake::ok(data));
        openScanner();
        QVERIFY(FakeQrScanner::last()->deliver({"AMPORA:PILE:1101000001:2"}));
        QVERIFY(d().waitFor([&] { return d().topScreenName() == "ScanOverViewController"; }));
        d().advance(500);
        QCOMPARE(d().navigationTitle(), QStringLiteral("扫码充电"));
        QCOMPARE(label("iconLabel"), caption);
        QCOMPARE(label("numberLabel"), QStringLiteral("30.00"));
        QCOMPARE(d().isVisible("482913"), checkShown);
        QCOMPARE(d().isVisible("验证码"), checkShown);
        QCOMPARE(label("operTimeLabel"), operTime);
        QCOMPARE(label("gunNoLabel"), gun);
        QCOMPARE(label("forwardMoneyLabel"), forward);
        QCOMPARE(label("equipNoLabel"), QStringLiteral("1101000001"));
        QCOMPARE(label("tradeFlowNoLabel"), QStringLiteral("T1"));
        // Back goes to the charging tab, past the scanner.
        QVERIFY(d().tap("top_btn_ic_back.png"));
        d().advance(500);
        QCOMPARE(d().navigationTitle(), QStringLiteral("充电"));
    }

    void failurePageGoesBackToTheTab()
    {
        h->backend().setDefault("quickMarkVerifyCharge", BackendFake::json(QJsonObject{{"result", "0"}}));
        openScanner();
        QVERIFY(FakeQrScanner::last()->deliver({"x"}));
        QVERIFY(d().waitFor([&] { return d().topScreenName() == "NotScanChargeViewController"; }));
        d().advance(500);
        // The failure screen's second button also returns to the tab.
        QVERIFY(d().tap("twoButton"));
        d().advance(500);
        QCOMPARE(d().navigationTitle(), QStringLiteral("充电"));
    }

    void torch_data()
    {
        QTest::addColumn<bool>("hasTorch");
        QTest::newRow("torch") << true;
        QTest::newRow("no torch") << false;
    }
    void torch()
    {
        QFETCH(bool, hasTorch);
        // Reinstalled with a camera and the row's torch setting before the scanner opens.
        FakeQrScanner::install(true, hasTorch);
        openScanner();
        FakeQrScanner *camera = FakeQrScanner::last();
        if (hasTorch) {
            QVERIFY(!d().alert());
        } else {
            QCOMPARE(d().alert()->title, QStringLiteral("闪光灯"));
            QCOMPARE(d().alert()->message, QStringLiteral("抱歉，该设备没有闪光灯而无法使用手电筒功能！"));
            QVERIFY(d().tapAlertButton("确定"));
        }
        // "2.png" is the torch-off image and "1.png" the torch-on image; the image toggles even
        // without a torch, while the camera's torch follows only when one exists.
        QCOMPARE(scanner()->sdBt()->currentImageName(), QStringLiteral("2.png"));
        QVERIFY(d().tap("sdBt"));
        QCOMPARE(scanner()->sdBt()->currentImageName(), QStringLiteral("1.png"));
        QCOMPARE(camera->isTorchOn(), hasTorch);
        QVERIFY(d().tap("sdBt"));
        QCOMPARE(scanner()->sdBt()->currentImageName(), QStringLiteral("2.png"));
        QCOMPARE(camera->isTorchOn(), false);
        // Leaving with the torch on switches it off, with the camera and the scan line.
        QVERIFY(d().tap("sdBt"));
        ScanChargeViewController *page = scanner();
        QVERIFY(d().tap("top_btn_ic_list.png"));
        d().advance(500);
        QCOMPARE(camera->isTorchOn(), false);
        QVERIFY(!camera->isRunning());
        QVERIFY(!page->hasTimer());
        QCOMPARE(page->sdBt()->currentImageName(), QStringLiteral("2.png"));
    }

    void scanLineSweepsAndStopsWhenLeft()
    {
        openScanner();
        ScanChargeViewController *page = scanner();
        ImageView *line = page->lineImageView();
        // The line starts at kLineTop and the timer moves it.
        QCOMPARE(line->geometry(), ScanChargeViewController::kLineTop);
        QVERIFY(page->hasTimer());
        QVERIFY(d().tap("top_btn_ic_list.png"));
        d().advance(500);
        QCOMPARE(d().navigationTitle(), QStringLiteral("扫描记录"));
        QVERIFY(!page->hasTimer());
        QVERIFY(!FakeQrScanner::last()->isRunning());
        QVERIFY(d().tap("top_btn_ic_back.png"));
        d().advance(500);
        // Coming back to the scanner restarts both the sweep timer and the camera.
        QVERIFY(page->hasTimer());
        QVERIFY(FakeQrScanner::last()->isRunning());
    }

    void presetFollowsTheScreen_data()
    {
        QTest::addColumn<QSize>("mode");
        QTest::addColumn<int>("preset");
        // Rows are named by height in points at scale 2: 960 / 2 = 480 selects Vga640x480, 1334 /
        // 2 = 667 selects High.
        QTest::newRow("480 points") << QSize(640, 960) << int(QrScanner::Preset::Vga640x480);
        QTest::newRow("667 points") << QSize(750, 1334) << int(QrScanner::Preset::High);
    }
    void presetFollowsTheScreen()
    {
        QFETCH(QSize, mode);
        QFETCH(int, preset);
        Device::setScreenMode(mode);
        openScanner();
        QCOMPARE(int(FakeQrScanner::last()->preset()), preset);
    }

    void noCameraShowsTheFrameOnly()
    {
        // No camera: no preview is made, yet the frame and torch button are still shown.
        FakeQrScanner::install(false, false);
        openScanner();
        QVERIFY(!scanner()->preview());
        QVERIFY(d().isVisible("pick_bg"));
        QVERIFY(d().isVisible("sdBt"));
        QVERIFY(!FakeQrScanner::last()->isRunning());
    }

    // The real scanner with a QR picture replayed in place of the camera, decoded by ZXing on its worker thread.
    void decodedPictureIsSent()
    {
        // The real scanner then reads frames from the file named by AMPORA_QR_IMAGE.
        FakeQrScanner::uninstall();
        QTemporaryDir dir;
        // Chinese in the code checks the UTF-8 round trip through ZXing's encoder and decoder.
        const QString code = QStringLiteral("AMPORA:PILE:1101000001:2 充电桩");
        const QString path = dir.filePath("qr.png");
        QVERIFY(qrPicture(code).save(path));
        qputenv("AMPORA_QR_IMAGE", path.toUtf8());
        h->backend().setDefault("quickMarkVerifyCharge",
                                BackendFake::ok(QJsonObject{{"markVerifyType", "1"}, {"amountNo", "30.00"}}));
        openScanner();
        QVERIFY(scanner()->device()->isRunning());
        // Frames every 100 ms; decoding runs beside the main thread.
        for (int i = 0; i < 50 && scans().isEmpty(); ++i) {
            d().advance(100);
            d().waitFor([&] { return !scans().isEmpty(); }, 100);
        }
        qunsetenv("AMPORA_QR_IMAGE");
        QVERIFY(d().waitFor([&] { return d().topScreenName() == "ScanOverViewController"; }));
        // More frames and real time pass after the result screen; still one request means decoding
        // stopped after the first hit.
        d().advance(1000);
        d().waitFor([] { return false; }, 300);
        QCOMPARE(scans().size(), 1);
        QCOMPARE(scans().first().json.value("encryptData"), QJsonValue(code));
    }
};

QTEST_MAIN(TestScanCharge)
#include "tst_scancharge.moc"
