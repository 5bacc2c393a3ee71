/*
 * shared() returns the installed picker while it is alive. Otherwise it returns a desktop picker
 * made under the application object, made again if that one was destroyed. boundTo wraps a
 * completion so it runs only while its widget lives.
 */
#include "device/ImagePicker.h"

#include "device/DesktopImagePicker.h"

#include <QCoreApplication>
#include <QWidget>

namespace {
QPointer<ImagePicker> &installed()
{
    static QPointer<ImagePicker> picker;
    return picker;
}
} // namespace

ImagePicker *ImagePicker::shared()
{
    if (installed())
        return installed();
    static QPointer<ImagePicker> desktop;
    if (!desktop)
        desktop = new DesktopImagePicker(QCoreApplication::instance());
    return desktop;
}

void ImagePicker::setShared(ImagePicker *picker)
{
    installed() = picker;
}

ImagePicker::ImagePicker(QObject *parent)
    : QObject(parent)
{
}

ImagePicker::~ImagePicker() = default;

ImagePicker::Completion ImagePicker::boundTo(QWidget *over, Completion completion)
{
    const QPointer<QWidget> page(over);
    // An unbound completion always runs; a bound one stops once the QPointer clears.
    const bool bound = over != nullptr;
    return [page, bound, completion = std::move(completion)](const std::optional<Info> &info) {
        if (completion && (!bound || page))
            completion(info);
    };
}
