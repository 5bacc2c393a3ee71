#pragma once

#include "device/CameraPreview.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "foundation/Scheduler.h"
#include "ui/ViewController.h"

#include <QPointer>
#include <QRect>

class HttpOperation;
class KvRequestManager;
class QRViewControllerDelegate;
class QrScanner;

// The scanner: the camera picture under a square frame with a moving scan line, the torch, and the code's text
// sent as read with the consumer number; then the charging details or the failure page.
class ScanChargeViewController : public ViewController {
    Q_OBJECT
public:
    // Sets up the camera before it returns, so before a delegate can be set.
    explicit ScanChargeViewController(QWidget *parent = nullptr);
    ~ScanChargeViewController() override;

    static constexpr int kSweepMs = 2800;
    static constexpr int kTimerMs = 3000;
    static const QRect kLineTop;
    static const QRect kLineBottom;

    QRViewControllerDelegate *delegate = nullptr;
    bool isLightOn = false;

    QrScanner *device() const { return m_scanner; }
    CameraPreview *preview() const { return m_preview; }
    Button *sdBt() const { return m_sdBt; }
    ImageView *lineImageView() const { return _lineImageView; }
    bool hasTimer() const { return _timer != 0; }

    void createLightBar();
    void initUiConfig();
    void initUI(const QRect &frame);
    void animation();
    void shoudian();
    void turnOnLed(int flag);
    void turnOffLed(int flag);
    void captureOutput(const QStringList &metadataObjects);
    void cancelBtnClick();
    void rightClick();
    void leftClick();

protected:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void viewWillAppear(bool animated) override;

private:
    void reply(const QJsonObject &reply);
    // Camera, torch and scan line all stop when the page is left.
    void stopEverything();

    KvRequestManager *_manager;
    QPointer<HttpOperation> _httpRequest;
    QrScanner *m_scanner = nullptr;
    QPointer<CameraPreview> m_preview;
    QPointer<Button> m_sdBt;
    QPointer<ImageView> _imageView;
    QPointer<ImageView> _lineImageView;
    QPointer<Scheduler> m_scheduler;
    Scheduler::TimerId _timer = 0;
    Scheduler::TimerId m_sweep = 0;
    bool m_read = false;
};
