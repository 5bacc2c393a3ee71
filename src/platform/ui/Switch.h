#pragma once

#include <QAbstractButton>

// The phone's on/off switch (51 × 31): a tap flips it and reports valueChanged; setOn() reports nothing.
class Switch : public QAbstractButton {
    Q_OBJECT
public:
    explicit Switch(QWidget *parent = nullptr);

    bool isOn() const { return isChecked(); }
    void setOn(bool on);
    void setOnTintColor(const QColor &color);

    QSize sizeHint() const override { return { 51, 31 }; }

Q_SIGNALS:
    void valueChanged(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_onTint = QColor(0x4C, 0xD9, 0x64);
};
