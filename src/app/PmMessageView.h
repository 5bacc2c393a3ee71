#pragma once

#include "foundation/Scheduler.h"
#include "ui/View.h"

#include <QPointer>

class BalancedLabel;
class QGraphicsOpacityEffect;

// The toast: a short text in a dark panel that fades in over everything, stays, and fades out by
// itself. While it stands it covers the window and takes every touch.
class PmMessageView : public View {
    Q_OBJECT
public:
    static constexpr int kPanelWidth = 180;
    static constexpr int kFadeMs = 250;
    static constexpr int kStillMs = 1500;

    static PmMessageView *sharedInstance();

    // Safe from any thread; the work is done on the main thread.
    void showMessage(const QString &text, bool autoClose);
    void safelyShowMessage(const QString &text, bool autoClose);
    // Fades the toast out after a pause and removes it; only once per message.
    void close();

    View *panelV;
    BalancedLabel *messageLB;
    bool isClosing = false;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    PmMessageView();
    void cancelPending();
    void centrePanel();

    QGraphicsOpacityEffect *m_panelOpacity;
    QPointer<Scheduler> m_scheduler;
    Scheduler::TimerId m_fadeIn = 0;
    Scheduler::TimerId m_closeTimer = 0;
    Scheduler::TimerId m_fadeOut = 0;
};
