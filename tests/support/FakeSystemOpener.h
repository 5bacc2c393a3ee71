#pragma once

#include <QHash>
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
    // What open() answers for one scheme ("geo": as on a desktop without a map program).
    void setAnswer(const QString &scheme, bool accepted) { m_schemeAnswers.insert(scheme, accepted); }

private:
    QList<QUrl> m_urls;
    bool m_answer = true;
    QHash<QString, bool> m_schemeAnswers;
};
