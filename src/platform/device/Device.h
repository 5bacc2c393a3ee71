#pragma once

#include <QSize>
#include <QString>

// What the app asks about the phone it runs on. The desktop answers as an iPhone 6 on iOS 9 unless told otherwise.
class Device {
public:
    static QString model();
    static void setModel(const QString &model);
    static QString systemVersion();
    static void setSystemVersion(const QString &version);
    // The main screen's current mode in device pixels.
    static QSize screenMode();
    static void setScreenMode(const QSize &pixels);
    // Back to the defaults.
    static void reset();
};
