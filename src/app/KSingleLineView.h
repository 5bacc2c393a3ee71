#pragma once

#include "ui/View.h"

#include <QColor>

// A clear view with a hairline along its bottom edge.
class KSingleLineView : public View {
    Q_OBJECT
public:
    explicit KSingleLineView(QWidget *parent = nullptr);
    KSingleLineView(const QRect &frame, QWidget *parent = nullptr);

    QColor LineColor() const { return m_lineColor; }
    void setLineColor(const QColor &color) { m_lineColor = color; }
    // Sets the colour and redraws.
    void setLineColorWithColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setUp();

    QColor m_lineColor;
};
