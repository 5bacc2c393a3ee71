#pragma once

#include "foundation/Scheduler.h"

#include <QObject>
#include <QPointer>
#include <QString>

class Button;

// The one-second countdown behind an SMS-code button. It belongs to its page: it is a child of the
// page and its timer is bound to it, so nothing ticks once the page is gone.
class VerifyCodeCountdown : public QObject {
    Q_OBJECT
public:
    struct Texts {
        QString startText; // e.g. "60秒后重新获取"
        int startFontSize = 12; // the start text's system font size
        QString tickFormat; // "%d秒后重新获取" (%d = the counter)
        bool showValueBeforeDecrement = false; // the mobile-number change page shows 60..1
        QString endText; // "发送验证码"
        int endFontSize = 12; // 0: font unchanged
    };

    static constexpr int kStartTime = 60;

    VerifyCodeCountdown(Button *button, const Texts &texts, QObject *page);
    ~VerifyCodeCountdown() override;

    // Start text and font, button disabled, 1 s repeating timer. Does nothing while running.
    void start();
    // Text, font (0 = unchanged), button enabled, timer stopped, time back to 60.
    void reset(const QString &text, int fontSize);
    void reset();
    bool isRunning() const { return m_timer != 0; }
    int time() const { return m_time; }

private:
    void timeCount();
    void stopTimer();

    QPointer<Button> m_button;
    Texts m_texts;
    int m_time = kStartTime;
    Scheduler::TimerId m_timer = 0;
    QPointer<Scheduler> m_scheduler; // the one that runs m_timer
};
