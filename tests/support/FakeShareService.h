#pragma once

#include "services/ShareService.h"

#include <QList>
#include <QWidget>

// A share service that shows no sheet: the test picks a target (or cancels) for the last request.
class FakeShareService : public ShareService {
    Q_OBJECT
public:
    explicit FakeShareService(QObject *parent = nullptr);

    void showShareActionSheet(QWidget *over, const ShareContent &content, Completion completion) override;
    bool handleOpenURL(const QUrl &url) override;

    QList<ShareContent> contents() const { return m_contents; }
    QWidget *lastOver() const { return m_over; }
    QList<QUrl> openedUrls() const { return m_urls; }
    // Answers the last sheet; false when none waits.
    bool choose(Platform platform, State state = State::Success);
    bool cancel() { return choose(Platform::Unknown, State::Cancel); }

private:
    QList<ShareContent> m_contents;
    QPointer<QWidget> m_over;
    bool m_bound = false;
    Completion m_completion;
    QList<QUrl> m_urls;
};
