/*
 * The camera screen, built on Qt Multimedia. viewDidLoad creates the cancel and shutter buttons
 * and a hidden problem label. It then joins the default camera to an image capture and a video
 * sink, lays out the bottom bar and starts the camera. Frames from the sink become images that are
 * painted, fitted inside the area above the 80-pixel bar. The shutter is enabled only while the
 * capture reports it is ready. Cancelling or a finished capture emits finished once, guarded by
 * m_done. Camera and capture errors show a message over the picture, and the destructor stops the
 * camera.
 */
#include "device/CameraViewController.h"

#include "ui/Button.h"
#include "ui/Font.h"

#include <QCamera>
#include <QImageCapture>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPainter>
#include <QVideoFrame>
#include <QVideoSink>

CameraViewController::CameraViewController(QWidget *parent)
    : ViewController(parent)
{
    setBackgroundColor(Qt::black);
}

CameraViewController::~CameraViewController()
{
    // The camera is stopped before Qt deletes it along with the other child objects.
    if (m_camera)
        m_camera->stop();
}

void CameraViewController::viewDidLoad()
{
    m_cancel = new Button(QStringLiteral("取消"), this);
    m_cancel->setTitleFont(Font::system(17));
    m_cancel->setTitleColor(Qt::white);
    m_shutter = new Button(QStringLiteral("拍照"), this);
    m_shutter->setObjectName(QStringLiteral("cameraShutter"));
    m_shutter->setTitleFont(Font::system(17));
    m_shutter->setTitleColor(Qt::black);
    m_shutter->setTitleColor(QColor(0x99, 0x99, 0x99), Button::State::Disabled);
    m_shutter->setBackgroundColor(Qt::white);
    m_shutter->setCornerRadius(30);
    // The shutter stays disabled until readyForCaptureChanged reports true.
    m_shutter->setEnabled(false);
    m_problem = new QLabel(this);
    m_problem->setAlignment(Qt::AlignCenter);
    m_problem->setWordWrap(true);
    m_problem->setFont(Font::system(15));
    m_problem->setStyleSheet(QStringLiteral("color: white;"));
    m_problem->hide();

    connect(m_cancel, &Button::clicked, this, [this] {
        // Only the first of cancel or capture emits finished; anything after that is ignored.
        if (!m_done) {
            m_done = true;
            emit finished(QImage());
        }
    });

    m_session = new QMediaCaptureSession(this);
    m_camera = new QCamera(QMediaDevices::defaultVideoInput(), this);
    m_capture = new QImageCapture(this);
    m_sink = new QVideoSink(this);
    m_session->setCamera(m_camera);
    m_session->setImageCapture(m_capture);
    m_session->setVideoSink(m_sink);
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &CameraViewController::frameArrived);
    connect(m_capture, &QImageCapture::readyForCaptureChanged, m_shutter, &Button::setEnabled);
    connect(m_shutter, &Button::clicked, this, [this] {
        // The shutter is disabled at once, so a second press cannot start another capture before
        // readiness is reported again.
        m_shutter->setEnabled(false);
        m_capture->capture();
    });
    connect(m_capture, &QImageCapture::imageCaptured, this, [this](int, const QImage &image) {
        if (m_done)
            return;
        m_done = true;
        emit finished(image);
    });
    connect(m_capture, &QImageCapture::errorOccurred, this,
        [this](int, QImageCapture::Error, const QString &) { showProblem(QStringLiteral("拍照失败，请重试")); });
    connect(m_camera, &QCamera::errorOccurred, this, [this](QCamera::Error error, const QString &) {
        if (error != QCamera::NoError)
            showProblem(QStringLiteral("相机无法使用"));
    });
    layoutBar();
    m_camera->start();
}

void CameraViewController::frameArrived(const QVideoFrame &frame)
{
    // Each frame is converted on arrival; paintEvent draws only the latest one.
    m_frame = frame.toImage();
    update();
}

void CameraViewController::showProblem(const QString &text)
{
    m_problem->setText(text);
    m_problem->show();
    m_shutter->setEnabled(m_capture && m_capture->isReadyForCapture());
}

void CameraViewController::layoutBar()
{
    // A resize can arrive before viewDidLoad has created the widgets; nothing is laid out until
    // then.
    if (!m_cancel)
        return;
    // y is the top of the bar. For a height of 800, y is 720: the shutter goes at 730, cancel at
    // 738, and the message is centred in the picture area at (720-60)/2 = 330.
    const int y = height() - kBarHeight;
    m_cancel->setGeometry(10, y + 18, 80, 44);
    m_shutter->setGeometry((width() - 60) / 2, y + 10, 60, 60);
    m_problem->setGeometry(20, (y - 60) / 2, width() - 40, 60);
}

void CameraViewController::paintEvent(QPaintEvent *event)
{
    ViewController::paintEvent(event);
    if (m_frame.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area(0, 0, width(), height() - kBarHeight);
    // The frame is fitted inside the area. A 1280×720 frame in a 400×720 area becomes 400×225,
    // centred with empty bands above and below.
    const QSizeF size = QSizeF(m_frame.size()).scaled(area.size(), Qt::KeepAspectRatio);
    p.drawImage(QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size), m_frame);
}

void CameraViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    layoutBar();
}
