#pragma once

#include "ui/View.h"

#include <QImage>

// The camera picture: the latest frame, scaled to fill the view with its aspect kept (the edges cut off).
class CameraPreview : public View {
    Q_OBJECT
public:
    explicit CameraPreview(QWidget *parent = nullptr);

    void setFrame(const QImage &frame);
    QImage frame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_frame;
};
