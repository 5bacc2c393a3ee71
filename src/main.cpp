/*
 * Starts the Qt application and launches the app delegate and its window. Each argument that
 * parses strictly as a URL with a scheme goes to openURL, then the event loop runs.
 */
#include "app/AppDelegate.h"
#include "ui/FirstFrameProbe.h"
#include "ui/Window.h"

#include <QApplication>
#include <QUrl>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ampora"));
    QApplication::setOrganizationName(QStringLiteral("Ampora"));

    AppDelegate delegate;
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate, &AppDelegate::applicationWillTerminate);
    delegate.didFinishLaunchingWithOptions({});
    FirstFrameProbe::installIfRequested(delegate.window());

    // A URL on the command line arrives the way the app's URL-scheme handler would pass it.
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (const QString &arg : args) {
        const QUrl url(arg, QUrl::StrictMode);
        // Plain file names and other arguments without a scheme are skipped.
        if (url.isValid() && !url.scheme().isEmpty())
            delegate.openURL(url);
    }
    return app.exec();
}
