#pragma once

#include "foundation/Scheduler.h"

#include <QPointer>
#include <QWidget>

class QLabel;

// A dark rounded box with a spinner and/or a text over a view; while it stands, the view it
// covers takes no touches. Hidden HUDs delete themselves.
class ProgressHud : public QWidget {
    Q_OBJECT
public:
    enum Mode { Indeterminate, Text };

    // Adds a new HUD over the view (the window's overlay layer when the view is the window).
    static ProgressHud *show(QWidget *over, bool animated);
    // Hides the newest HUD over the view; false when there is none.
    static bool hideFor(QWidget *over, bool animated);
    // The newest HUD over the view that is not hiding, or nullptr.
    static ProgressHud *hudFor(QWidget *over);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    QString labelText() const;
    void setLabelText(const QString &text);

    void hide(bool animated);
    void hide(bool animated, int afterDelayMs);
    bool isHiding() const { return m_hiding; }

    // The spoke of the spinner that is brightest now (0..11).
    int spinnerStep() const { return m_step; }
    QRect bezelRect() const { return m_bezel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    explicit ProgressHud(QWidget *over);
    void relayout();
    void startSpinner();
    void stopSpinner();
    void finish();

    QPointer<QWidget> m_over;
    QLabel *m_label;
    Mode m_mode = Indeterminate;
    QRect m_bezel;
    QRect m_spinner;
    int m_step = 0;
    bool m_hiding = false;
    Scheduler::TimerId m_spinTimer = 0;
    Scheduler::TimerId m_delayTimer = 0;
    Scheduler::TimerId m_fade = 0;
};
