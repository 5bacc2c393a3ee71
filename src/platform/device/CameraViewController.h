#pragma once

#include "ui/ViewController.h"

#include <QImage>

class Button;
class QCamera;
class QImageCapture;
class QLabel;
class QMediaCaptureSession;
class QVideoFrame;
class QVideoSink;

// The camera screen: the live picture of the default camera and a shutter. finished carries the still it took,
// or a null image when the person cancels. The camera runs only while the screen exists.
class CameraViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr int kBarHeight = 80;

    explicit CameraViewController(QWidget *parent = nullptr);
    ~CameraViewController() override;

Q_SIGNALS:
    void finished(const QImage &image);

protected:
    void viewDidLoad() override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void frameArrived(const QVideoFrame &frame);
    void showProblem(const QString &text);
    void layoutBar();

    QMediaCaptureSession *m_session = nullptr;
    QCamera *m_camera = nullptr;
    QImageCapture *m_capture = nullptr;
    QVideoSink *m_sink = nullptr;
    QImage m_frame;
    Button *m_cancel = nullptr;
    Button *m_shutter = nullptr;
    QLabel *m_problem = nullptr;
    bool m_done = false;
};
