#pragma once

#include "ui/View.h"

#include <QPixmap>

// Shows one image, by name or as a pixmap, fitted by a content mode. Like the phone's image view it lets
// touches through to what is behind it until user interaction is switched on; then a tap is reported.
class ImageView : public View {
    Q_OBJECT
public:
    enum class ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Center };

    explicit ImageView(QWidget *parent = nullptr);
    explicit ImageView(const QString &imageName, QWidget *parent = nullptr);

    // An unknown name leaves the view empty.
    void setImageNamed(const QString &name);
    QString imageName() const { return m_name; }
    void setImage(const QPixmap &image);
    // The image at its natural size, or a null pixmap.
    QPixmap image() const;
    bool hasImage() const { return !m_natural.isEmpty(); }

    void setContentMode(ContentMode mode);
    ContentMode contentMode() const { return m_mode; }
    void setCornerRadius(int radius);
    int cornerRadius() const { return m_radius; }
    void setUserInteractionEnabled(bool enabled);
    bool isUserInteractionEnabled() const { return m_interactive; }

    // Where the image lands inside the view for the current content mode.
    QRectF imageRect() const;
    QSize sizeHint() const override;

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    friend class ImageLoader;
    // What ImageLoader shows, without forgetting its own load in flight.
    void showNamed(const QString &name);
    void showImage(const QPixmap &image);

    QString m_name;
    // A vector image is drawn at the size it lands at; at its natural size only when asked for.
    mutable QPixmap m_image;
    QSizeF m_natural;
    // Bumped by every image set; a load whose ticket is no longer current shows nothing.
    quint64 m_loadTicket = 0;
    ContentMode m_mode = ContentMode::ScaleToFill;
    int m_radius = 0;
    bool m_interactive = false;
    bool m_pressed = false;
};
