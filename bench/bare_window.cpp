// The floor for start-up: a minimal Qt Widgets program showing a phone-sized window with one Chinese label.
#include "ui/FirstFrameProbe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(375, 667);
    QLabel label(QStringLiteral("查找充电站"), &window);
    label.move(20, 20);
    window.show();
    FirstFrameProbe::installIfRequested(&window);
    return app.exec();
}
