#include "device/QrScanner.h"

#include "device/DesktopQrScanner.h"

namespace {
QrScanner::Factory &factory()
{
    static QrScanner::Factory f;
    return f;
}
} // namespace

QrScanner::QrScanner(QObject *parent)
    : QObject(parent)
{
}

QrScanner::~QrScanner() = default;

QrScanner *QrScanner::create(QObject *parent)
{
    if (factory())
        return factory()(parent);
    return new DesktopQrScanner(parent);
}

void QrScanner::setFactory(Factory f)
{
    factory() = std::move(f);
}
