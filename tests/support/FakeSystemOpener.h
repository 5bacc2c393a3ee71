#pragma once

#include <QList>
#include <QUrl>

// Stands in for the system while it lives: every address the app asks to open is recorded, none opens.
class FakeSystemOpener {
public:
    FakeSystemOpener();
    ~FakeSystemOpener();
    FakeSystemOpener(const FakeSystemOpener &) = delete;
    FakeSystemOpener &operator=(const FakeSystemOpener &) = delete;

    QList<QUrl> urls() const { return m_urls; }
    // What open() answers; true unless told otherwise.
    void setAnswer(bool accepted) { m_answer = accepted; }

private:
    QList<QUrl> m_urls;
    bool m_answer = true;
};
