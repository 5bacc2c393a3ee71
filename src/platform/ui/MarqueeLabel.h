#pragma once

#include "foundation/Scheduler.h"
#include "ui/View.h"

#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPointer>

#include <vector>

class QPainter;

// One line of text that, when wider than the label, scrolls to the left round and round, resting at the
// start of every lap. Text that fits stands still. The text is laid out once and drawn once into strips of
// pixels that are then only moved, so a long text costs no more a frame than a short one.
class MarqueeLabel : public View {
    Q_OBJECT
public:
    explicit MarqueeLabel(QWidget *parent = nullptr);
    ~MarqueeLabel() override;

    // Starts the scrolling from the beginning, also when the text is the one already shown.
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

    // Longer texts show their beginning only: past this, a lap would take days.
    static constexpr int kMaxShownLength = 200000;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // A few glyphs of the laid-out line with the box their drawing covers.
    struct Piece {
        QRectF bounds;
        QGlyphRun run;
    };

    void layoutText();
    qreal lapWidth() const;
    void dropStrips();
    const QPixmap &strip(int index, qreal dpr);
    void drawText(QPainter &p, qreal x, qreal dpr, QList<int> &used);
    void restart();
    void stop();
    void tick();

    QString m_text;
    qreal m_textWidth = 0;
    qreal m_lineHeight = 0;
    std::vector<Piece> m_pieces; // by left edge
    std::vector<qreal> m_reach; // the furthest right edge of the pieces up to each one
    QHash<int, QPixmap> m_strips;
    qreal m_stripDpr = 0;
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
