#pragma once

#include "ui/ViewController.h"

#include <QImage>

class Button;

// "Allows editing": the picked image fitted to the screen under a square the person drags into place.
// finished carries the part of the image inside the square, or a null image when the person cancels.
class ImageCropViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr int kBarHeight = 64;

    explicit ImageCropViewController(const QImage &image, QWidget *parent = nullptr);

    // Where the image is drawn and where the square stands, in this view's coordinates.
    QRectF imageRect() const;
    QRectF cropRect() const;
    // Moves the square by delta, kept inside the image.
    void moveCrop(const QPointF &delta);
    // The part of the image under the square, at the image's own resolution.
    QImage croppedImage() const;

Q_SIGNALS:
    void finished(const QImage &edited);

protected:
    void viewDidLoad() override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void layoutBar();
    void clampCrop();

    QImage m_image;
    QPointF m_cropOffset; // the square's top left relative to the image rect
    bool m_placed = false; // the square starts in the middle once the view has its size
    bool m_dragging = false;
    QPointF m_lastPos;
    Button *m_cancel = nullptr;
    Button *m_choose = nullptr;
};
