#pragma once

#include "foundation/Scheduler.h"
#include "ui/View.h"

#include <QPointer>

// One line of text that, when wider than the label, scrolls to the left round and round, resting at the
// start of every lap. Text that fits stands still.
class MarqueeLabel : public View {
    Q_OBJECT
public:
    explicit MarqueeLabel(QWidget *parent = nullptr);
    ~MarqueeLabel() override;

    void setText(const QString &text);
    QString text() const { return m_text; }
    void setTextColor(const QColor &color);
    QColor textColor() const { return m_color; }
    // Alignment of text that fits.
    void setAlignment(Qt::Alignment alignment);

    void setScrollSpeed(qreal pointsPerSecond);
    qreal scrollSpeed() const { return m_speed; }
    void setLapPause(int ms);
    int lapPause() const { return m_pause; }
    // Space between the end of the text and its next appearance.
    void setGap(int points);

    bool isScrolling() const;
    // How far the text has moved left in the current lap.
    qreal scrollOffset() const { return m_offset; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    qreal textWidth() const;
    void restart();
    void stop();
    void tick();

    QString m_text;
    QColor m_color = Qt::black;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    qreal m_speed = 30;
    int m_pause = 1000;
    int m_gap = 30;
    qreal m_offset = 0;
    qreal m_lapStart = 0;
    QPointer<Scheduler> m_scheduler;
    Scheduler::TimerId m_timer = 0;
};
