#include "services/DesktopShareService.h"

#include "device/SystemOpener.h"
#include "ui/ActionSheet.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

DesktopShareService::DesktopShareService(QObject *parent)
    : ShareService(parent)
{
}

QString DesktopShareService::messageText(const ShareContent &content)
{
    if (content.url.isEmpty() || content.text.contains(content.url))
        return content.text;
    return content.text.isEmpty() ? content.url : content.text + QLatin1Char('\n') + content.url;
}

QUrl DesktopShareService::smsUrl(const QString &body)
{
    return QUrl::fromEncoded("sms:?body=" + QUrl::toPercentEncoding(body));
}

void DesktopShareService::showShareActionSheet(QWidget *over, const ShareContent &content, Completion completion)
{
    const QList<Platform> platforms = sheetPlatforms();
    QStringList titles;
    for (Platform p : platforms)
        titles << titleOf(p);
    auto *sheet = new ActionSheet(QStringLiteral("分享到"), QStringLiteral("取消"), QString(), titles);
    const QPointer<QWidget> page(over);
    const bool bound = over != nullptr;
    const Completion done = [page, bound, completion](State state, Platform platform, const QString &error) {
        if (completion && (!bound || page))
            completion(state, platform, error);
    };
    QPointer<DesktopShareService> self(this);
    sheet->clickedHandler = [self, platforms, content, done](int index) {
        if (index < 0 || index >= platforms.size()) {
            done(State::Cancel, Platform::Unknown, QString());
            return;
        }
        if (self)
            self->share(platforms.at(index), content, done);
    };
    sheet->show();
}

void DesktopShareService::share(Platform platform, const ShareContent &content, const Completion &done)
{
    const QString text = messageText(content);
    if (platform == Platform::SMS) {
        if (SystemOpener::open(smsUrl(text)))
            done(State::Success, platform, QString());
        else
            done(State::Fail, platform, QStringLiteral("短信无法打开"));
        return;
    }
    QGuiApplication::clipboard()->setText(text);
    done(State::Success, platform, QString());
}
