#pragma once

#include "foundation/Scheduler.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class QLabel;

// The full-screen activity view: covers the whole window, takes every touch, and shows a bezel
// (a box with a turning image and a label) in the middle. One stands at a time.
class ActivityView : public QWidget {
    Q_OBJECT
public:
    // The bezel's look, set once by the app.
    struct Style {
        QColor bezelColor = QColor(0, 0, 0, 128);
        int cornerRadius = 10;
        QString stillImage; // drawn under the turning one; none when empty
        QString turningImage; // a drawn ring turns when empty
        QString labelText; // the string table's "Loading..." when empty
        int quarterTurnMs = 500;
    };
    static void setStyle(const Style &style);
    static Style style();

    // Shows the activity view over the window of the view (replacing one already shown).
    static ActivityView *showOn(QWidget *view);
    // The one shown now, or nullptr.
    static ActivityView *current();
    // Removes, with a fade, the activity view standing on the view's window.
    static void removeFrom(QWidget *view);
    void removeAnimated();

    QString labelText() const;
    // The turning image's angle in degrees, [0, 360).
    qreal rotation() const { return m_angle; }
    QRect bezelRect() const { return m_bezel; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    explicit ActivityView(const Style &style);
    void relayout();
    void finish();

    Style m_style;
    QLabel *m_label;
    QRect m_bezel;
    QRect m_indicator;
    QPixmap m_still;
    QPixmap m_turning;
    qreal m_angle = 0;
    qint64 m_startedAt = 0;
    bool m_removing = false;
    Scheduler::TimerId m_turn = 0;
};
