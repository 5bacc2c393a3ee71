#pragma once

#include "services/ShareContent.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>

class QWidget;

// The share service: a sheet of share targets for a text, and the URLs share targets send back.
class ShareService : public QObject {
    Q_OBJECT
public:
    enum class Platform { Unknown, WeChatSession, QQ, WeChatTimeline, SMS };
    enum class State { Success, Fail, Cancel };
    using Completion = std::function<void(State state, Platform platform, const QString &error)>;

    // The service in force; the desktop one is made on first use.
    static ShareService *shared();
    // Tests install a double (not owned); nullptr goes back to the desktop service.
    static void setShared(ShareService *service);

    ~ShareService() override;

    // The sheet's targets in the order it lists them.
    static QList<Platform> sheetPlatforms();
    static QString titleOf(Platform platform);

    // The completion runs once the user has chosen, and not at all once over is gone.
    virtual void showShareActionSheet(QWidget *over, const ShareContent &content, Completion completion) = 0;
    // Claims a URL that a share target sent back (host "share").
    virtual bool handleOpenURL(const QUrl &url) = 0;

    static bool isShareCallbackUrl(const QUrl &url);

protected:
    explicit ShareService(QObject *parent = nullptr);
};
