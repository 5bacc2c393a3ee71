/*
 * One function-local static struct holds every answer, so each setter changes what the matching
 * getter returns for the whole process until reset() assigns a fresh default-constructed struct.
 */
#include "device/Device.h"

namespace {
struct Values {
    QString model = QStringLiteral("iPhone");
    QString systemVersion = QStringLiteral("9.0");
    QSize screenMode { 750, 1334 };
};
Values &values()
{
    static Values v;
    return v;
}
} // namespace

QString Device::model()
{
    return values().model;
}

void Device::setModel(const QString &model)
{
    values().model = model;
}

QString Device::systemVersion()
{
    return values().systemVersion;
}

void Device::setSystemVersion(const QString &version)
{
    values().systemVersion = version;
}

QSize Device::screenMode()
{
    return values().screenMode;
}

void Device::setScreenMode(const QSize &pixels)
{
    values().screenMode = pixels;
}

void Device::reset()
{
    values() = Values {};
}
