/*
 * Offers share targets in an action sheet and carries out the chosen one on this machine.
 * showShareActionSheet lists sheetPlatforms() by title, wraps the completion so it is dropped once
 * the page is gone, and passes the chosen platform to share(). share builds the text with
 * messageText; for SMS it opens an sms: link, and for every other target it copies the text to the
 * clipboard and shows a short notice.
 */
#include "services/DesktopShareService.h"

#include "device/SystemOpener.h"
#include "ui/ActionSheet.h"
#include "ui/ProgressHud.h"
#include "ui/Window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

namespace {
constexpr int kNoticeMs = 1500;

// A brief text over the window: the target app is not opened here, so the person must learn where the text went.
void notice(const QString &text)
{
    // When show gives back no HUD, the notice is skipped.
    ProgressHud *hud = ProgressHud::show(Window::instance(), true);
    if (!hud)
        return;
    hud->setMode(ProgressHud::Text);
    hud->setLabelText(text);
    // The text stays for kNoticeMs, 1.5 seconds, and then hides.
    hud->hide(true, kNoticeMs);
}
} // namespace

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
    // The body is percent-encoded whole, so an "&" or "?" in the text stays inside the body
    // parameter.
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
    // bound separates "no page given" (always call) from "page destroyed" (never call).
    const bool bound = over != nullptr;
    const Completion done = [page, bound, completion](State state, Platform platform, const QString &error) {
        if (completion && (!bound || page))
            completion(state, platform, error);
    };
    QPointer<DesktopShareService> self(this);
    sheet->clickedHandler = [self, platforms, content, done](int index) {
        // An index outside the target list, such as the cancel button's, ends as Cancel with
        // Platform::Unknown.
        if (index < 0 || index >= platforms.size()) {
            done(State::Cancel, Platform::Unknown, QString());
            return;
        }
        // If the service is gone, the choice is dropped and done never runs.
        if (self)
            self->share(platforms.at(index), content, done);
    };
    sheet->show();
}

void DesktopShareService::share(Platform platform, const ShareContent &content, const Completion &done)
{
    const QString text = messageText(content);
    if (platform == Platform::SMS) {
        if (SystemOpener::open(smsUrl(text))) {
            done(State::Success, platform, QString());
        } else {
            const QString error = QStringLiteral("无法打开短信");
            notice(error);
            done(State::Fail, platform, error);
        }
        return;
    }
    QGuiApplication::clipboard()->setText(text);
    // Every target that reaches this line other than QQ is named as WeChat in the notice.
    const QString app = platform == Platform::QQ ? QStringLiteral("QQ") : QStringLiteral("微信");
    notice(QStringLiteral("分享内容已复制，可粘贴到%1").arg(app));
    done(State::Success, platform, QString());
}
