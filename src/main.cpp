#include "ui/Window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ampora"));
    QApplication::setOrganizationName(QStringLiteral("Ampora"));
    Window window;
    window.setWindowTitle(QStringLiteral("Ampora"));
    window.show();
    return app.exec();
}
