#pragma once

#include <QAbstractButton>

class ImageView;
class QLabel;

// A button with its title centred in the middle half and a 15 × 15 icon just left of the title's area.
// The icon takes its own touches, so only a tap beside it presses the button.
class WdnButton : public QAbstractButton {
    Q_OBJECT
public:
    WdnButton(const QRect &frame, const QString &title, const QString &imageName, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_label; }
    ImageView *imageView() const { return m_imageView; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label;
    ImageView *m_imageView;
};
