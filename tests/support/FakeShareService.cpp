/*
 * Keeps only the latest share request's completion and answers it when the test calls choose() or
 * cancel(). Every content and opened URL is logged.
 */
#include "support/FakeShareService.h"

#include <QWidget>
#include <utility>

FakeShareService::FakeShareService(QObject *parent)
    : ShareService(parent)
{
}

void FakeShareService::showShareActionSheet(QWidget *over, const ShareContent &content, Completion completion)
{
    m_contents.append(content);
    m_over = over;
    m_bound = over != nullptr;
    m_completion = std::move(completion);
}

bool FakeShareService::handleOpenURL(const QUrl &url)
{
    m_urls.append(url);
    return isShareCallbackUrl(url);
}

bool FakeShareService::choose(Platform platform, State state)
{
    if (!m_completion)
        return false;
    // Cleared before the call, so a completion that shows another sheet keeps its new completion.
    const Completion done = std::exchange(m_completion, Completion());
    // Skipped when the sheet's widget has been destroyed, though true is still returned.
    if (!m_bound || m_over)
        done(state, platform, QString());
    return true;
}
