#pragma once

#include "services/ShareService.h"

// Sharing on this machine: SMS opens an "sms:" link with the text; the other targets put the text on the
// clipboard. A brief notice says where the text went, or that no app took the SMS link.
class DesktopShareService : public ShareService {
    Q_OBJECT
public:
    explicit DesktopShareService(QObject *parent = nullptr);

    void showShareActionSheet(QWidget *over, const ShareContent &content, Completion completion) override;
    bool handleOpenURL(const QUrl &url) override { return isShareCallbackUrl(url); }

    // The text that is sent: the content's text, and its URL on a line of its own unless the text holds it.
    static QString messageText(const ShareContent &content);
    static QUrl smsUrl(const QString &body);

private:
    void share(Platform platform, const ShareContent &content, const Completion &done);
};
