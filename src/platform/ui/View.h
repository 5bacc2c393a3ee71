#pragma once

#include <QWidget>

// A plain view with the frame accessors the screens use (x, y, left, right, centre, size ...).
// Writers change one part of the frame and keep the rest.
class View : public QWidget {
    Q_OBJECT
public:
    explicit View(QWidget *parent = nullptr);
    View(const QRect &frame, QWidget *parent = nullptr);

    int left() const { return geometry().x(); }
    void setLeft(int v) { setOriginX(v); }
    int top() const { return geometry().y(); }
    void setTop(int v) { setOriginY(v); }
    void setOriginX(int x);
    void setOriginY(int y);
    int right() const { return geometry().x() + geometry().width(); }
    void setRight(int v) { setOriginX(v - width()); }
    int bottom() const { return geometry().y() + geometry().height(); }
    void setBottom(int v) { setOriginY(v - height()); }
    int centerX() const { return geometry().x() + geometry().width() / 2; }
    void setCenterX(int v) { setOriginX(v - width() / 2); }
    int centerY() const { return geometry().y() + geometry().height() / 2; }
    void setCenterY(int v) { setOriginY(v - height() / 2); }
    void setX(int v) { setOriginX(v); }
    void setY(int v) { setOriginY(v); }
    void setWidth(int w);
    void setHeight(int h);
    QPoint origin() const { return geometry().topLeft(); }
    void setOrigin(QPoint p) { move(p); }
    QSize frameSize() const { return geometry().size(); }
    void setFrameSize(QSize s) { resize(s); }

    void removeAllSubviews();
    // Removes the view only when it is one of this view's own subviews.
    void removeSubview(QWidget *view);

    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_background; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_background = Qt::transparent;
};
