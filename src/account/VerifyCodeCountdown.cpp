/*
 * Drives a verification-code button through a one-second countdown. start disables the button and
 * arms a repeating scheduler timer. Each tick lowers m_time and rewrites the title from
 * tickFormat. The tick after the counter reaches zero calls reset, which cancels the timer and
 * re-enables the button. A non-zero m_timer is what marks the countdown as running.
 */
#include "account/VerifyCodeCountdown.h"

#include "ui/Button.h"
#include "ui/Font.h"

VerifyCodeCountdown::VerifyCodeCountdown(Button *button, const Texts &texts, QObject *page)
    : QObject(page)
    , m_button(button)
    , m_texts(texts)
{
}

VerifyCodeCountdown::~VerifyCodeCountdown()
{
    stopTimer();
}

void VerifyCodeCountdown::start()
{
    // A second start while counting would arm another timer and lose the first id; this guard
    // keeps a single timer.
    if (isRunning())
        return;
    m_time = kStartTime;
    if (m_button) {
        m_button->setTitle(m_texts.startText);
        m_button->setTitleFont(Font::system(m_texts.startFontSize));
        m_button->setEnabled(false);
    }
    m_scheduler = Scheduler::instance();
    m_timer = m_scheduler->every(1000, this, [this] { timeCount(); });
}

void VerifyCodeCountdown::reset(const QString &text, int fontSize)
{
    stopTimer();
    m_time = kStartTime;
    if (!m_button)
        return;
    m_button->setTitle(text);
    if (fontSize > 0)
        m_button->setTitleFont(Font::system(fontSize));
    m_button->setEnabled(true);
}

void VerifyCodeCountdown::reset()
{
    reset(m_texts.endText, m_texts.endFontSize);
}

void VerifyCodeCountdown::timeCount()
{
    // Starting from 60 with showValueBeforeDecrement false, the ticks show 59 down to 0 and the
    // next tick finds 0 here and resets, so the button stays disabled for 61 seconds.
    if (m_time < 1) {
        reset();
        return;
    }
    const int shown = m_texts.showValueBeforeDecrement ? m_time : m_time - 1;
    --m_time;
    if (m_button)
        m_button->setTitle(QString(m_texts.tickFormat).replace(QLatin1String("%d"), QString::number(shown)));
}

void VerifyCodeCountdown::stopTimer()
{
    if (m_timer == 0)
        return;
    // The scheduler may already be gone; the id is cleared either way, so isRunning turns false.
    if (m_scheduler)
        m_scheduler->cancel(m_timer);
    m_timer = 0;
}
