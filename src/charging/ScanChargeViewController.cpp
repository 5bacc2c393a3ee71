/*
 * Runs the QR scan page: a camera preview under a framed scan area, a torch button and a line
 * swept down the frame on a timer. Reading a code stops the camera once, sends the code's text
 * with the consumer number, tells the delegate, and on the reply pushes the details page when
 * result is 1 or the failure page otherwise. Leaving the page stops camera, torch and timer;
 * coming back restarts the sweep and, if nothing was read, the camera.
 */
#include "charging/ScanChargeViewController.h"

#include "app/KvRequestManager.h"
#include "app/KvSimpleManager.h"
#include "charging/ChargingPage.h"
#include "charging/NotScanChargeViewController.h"
#include "charging/QRViewControllerDelegate.h"
#include "charging/ScanListViewController.h"
#include "charging/ScanOverViewController.h"
#include "device/CameraPreview.h"
#include "device/Device.h"
#include "device/QrScanner.h"
#include "foundation/Json.h"
#include "net/HttpOperation.h"
#include "ui/AlertView.h"
#include "ui/Animations.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/Window.h"

const QRect ScanChargeViewController::kLineTop { 30, 10, 220, 2 };
const QRect ScanChargeViewController::kLineBottom { 30, 260, 220, 2 };

ScanChargeViewController::ScanChargeViewController(QWidget *parent)
    : ViewController(parent)
    , _manager(new KvRequestManager(this))
{
    setHidesBottomBarWhenPushed(true);
    // Runs viewDidLoad now, so the camera, preview and timer exist as soon as the object does.
    loadViewIfNeeded();
}

ScanChargeViewController::~ScanChargeViewController()
{
    if (_httpRequest)
        _httpRequest->cancel();
    stopEverything();
}

void ScanChargeViewController::viewDidLoad()
{
    setBackgroundColor(Qt::black);
    createLightBar();
    initUiConfig();
    ChargingPage::setBackButton(this, [this] { leftClick(); });
    isLightOn = false;
    // initUI assigns m_scanner before it tries the camera, so this check runs even when opening
    // failed.
    if (!m_scanner->hasTorch()) {
        auto *alert = new AlertView(QStringLiteral("闪光灯"), QStringLiteral("抱歉，该设备没有闪光灯而无法使用手电筒功能！"),
                                    QStringLiteral("确定"), {});
        alert->show();
    }
    // Sets the button's off image; the torch is switched off only if the device has one.
    turnOffLed(1);
}

void ScanChargeViewController::createLightBar()
{
    ChargingPage::setListButton(this, [this] { rightClick(); });
}

void ScanChargeViewController::rightClick()
{
    navigationController()->pushViewController(new ScanListViewController, true);
}

void ScanChargeViewController::leftClick()
{
    navigationController()->popViewController(true);
}

void ScanChargeViewController::initUiConfig()
{
    // The page's bounds while it is being made: the whole screen.
    const int W = Window::kWidth, H = Window::kHeight;
    // Made first so the preview lies under the frame, button and line created after it.
    initUI(QRect(0, 0, W, H));

    _imageView = new ImageView(QStringLiteral("pick_bg.png"), this);
    _imageView->setObjectName(QStringLiteral("pick_bg"));
    _imageView->setGeometry(W / 2 - 140, H / 13, 280, 280);

    m_sdBt = new Button(this);
    m_sdBt->setObjectName(QStringLiteral("sdBt"));
    m_sdBt->setGeometry(W / 2 - 50, H / 2 + 50, 100, 100);
    connect(m_sdBt, &Button::clicked, this, &ScanChargeViewController::shoudian);
    _imageView->raise();

    _lineImageView = new ImageView(QStringLiteral("line.png"), _imageView);
    _lineImageView->setObjectName(QStringLiteral("scanLine"));
    _lineImageView->setGeometry(kLineTop);

    m_scheduler = Scheduler::instance();
    _timer = m_scheduler->every(kTimerMs, this, [this] { animation(); });
}

void ScanChargeViewController::initUI(const QRect &frame)
{
    m_scanner = QrScanner::create(this);
    QString error;
    if (!m_scanner->openDefaultInput(&error)) {
        if (delegate && delegate->answersQrCodeError())
            delegate->qrCodeError(error);
        return;
    }
    connect(m_scanner, &QrScanner::didOutputMetadataObjects, this, &ScanChargeViewController::captureOutput);
    m_preview = new CameraPreview(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setGeometry(frame);
    connect(m_scanner, &QrScanner::frameChanged, m_preview, &CameraPreview::setFrame);
    const QSize mode = Device::screenMode();
    // Two screen modes get the 640x480 preset; every other mode gets the high preset.
    const bool screen480 = mode == QSize(320, 480) || mode == QSize(640, 960);
    m_scanner->setPreset(screen480 ? QrScanner::Preset::Vga640x480 : QrScanner::Preset::High);
    m_scanner->start();
}

void ScanChargeViewController::animation()
{
    if (!_lineImageView)
        return;
    Animations::cancel(m_sweep);
    // Only y changes; with p = 0.5 the line sits at y = 10 + 0.5 * 250 = 135.
    const QRect from = kLineTop, to = kLineBottom;
    m_sweep = Animations::animate(
        _lineImageView, kSweepMs,
        [this, from, to](qreal p) {
            _lineImageView->setGeometry(from.x(), from.y() + qRound((to.y() - from.y()) * p), from.width(),
                                        from.height());
        },
        [this] {
            // The finished sweep's id is dropped so a later cancel does not aim at it, and the
            // line jumps back to the top.
            m_sweep = 0;
            _lineImageView->setGeometry(kLineTop);
        });
}

void ScanChargeViewController::shoudian()
{
    const bool wasOn = isLightOn;
    isLightOn = !isLightOn;
    if (!wasOn)
        turnOnLed(1);
    else
        turnOffLed(1);
}

void ScanChargeViewController::turnOnLed(int flag)
{
    if (m_scanner->hasTorch())
        m_scanner->setTorchOn(true);
    // Only flag 1 changes the button image; other values touch the torch alone.
    if (flag == 1)
        m_sdBt->setImage(QStringLiteral("1.png"));
}

void ScanChargeViewController::turnOffLed(int flag)
{
    if (m_scanner->hasTorch())
        m_scanner->setTorchOn(false);
    if (flag == 1)
        m_sdBt->setImage(QStringLiteral("2.png"));
}

void ScanChargeViewController::captureOutput(const QStringList &metadataObjects)
{
    // The camera may hand over the same code in several frames; only the first delivery counts.
    if (m_read)
        return;
    // Set before the empty check, so even an empty delivery ends scanning for this page.
    m_read = true;
    m_scanner->stop();
    if (m_preview)
        m_preview->hide();
    if (metadataObjects.isEmpty())
        return;
    const QString text = metadataObjects.first();
    // A failed request is ignored: no toast and no page is pushed.
    _httpRequest = _manager->quickMarkVerifyChargeWithConsNo(
        KvSimpleManager::sharedInstance()->consNo, text, [this](const QJsonObject &r) { reply(r); },
        [](const QString &) {});
    // The delegate hears the text as soon as it is sent, without waiting for the reply.
    if (delegate && delegate->answersQrCodeComplete())
        delegate->qrCodeComplete(text);
}

void ScanChargeViewController::reply(const QJsonObject &r)
{
    NavigationController *nav = navigationController();
    // Nothing is pushed if the page is no longer in a navigation stack.
    if (!nav)
        return;
    // Any result other than 1, including a missing one, leads to the failure page.
    if (Json::integer(r.value(QLatin1String("result"))) == 1) {
        auto *over = new ScanOverViewController;
        over->setDic(Json::object(r.value(QLatin1String("data"))));
        nav->pushViewController(over, true);
    } else {
        nav->pushViewController(new NotScanChargeViewController, true);
    }
}

void ScanChargeViewController::cancelBtnClick()
{
    if (presentingViewController())
        dismissViewController(true);
}

void ScanChargeViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // On the first appearance the timer from initUiConfig is still running, so this returns; only
    // after stopEverything has zeroed it does the sweep restart.
    if (!m_scheduler || _timer)
        return;
    // Back from the scan records: the line sweeps again; the camera stays as the read left it.
    _timer = m_scheduler->every(kTimerMs, this, [this] { animation(); });
    if (!m_read && m_scanner)
        m_scanner->start();
}

void ScanChargeViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    stopEverything();
}

void ScanChargeViewController::stopEverything()
{
    if (m_scanner) {
        m_scanner->stop();
        if (m_scanner->hasTorch() && m_scanner->isTorchOn())
            m_scanner->setTorchOn(false);
    }
    if (isLightOn) {
        isLightOn = false;
        if (m_sdBt)
            m_sdBt->setImage(QStringLiteral("2.png"));
    }
    if (m_scheduler && _timer)
        m_scheduler->cancel(_timer);
    _timer = 0;
    Animations::cancel(m_sweep);
    m_sweep = 0;
}
