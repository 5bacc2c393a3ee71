#pragma once

#include "device/ImagePicker.h"

class ViewController;

// The desktop picker: the photo library is a file chooser for images, the camera is Qt Multimedia's camera with
// still capture (the media module's camera screen). With editing allowed the person then moves a square crop over
// the image and accepts it.
class DesktopImagePicker : public ImagePicker {
    Q_OBJECT
public:
    explicit DesktopImagePicker(QObject *parent = nullptr);

    bool isSourceTypeAvailable(SourceType source) const override;
    void present(QWidget *over, SourceType source, bool allowsEditing, Completion completion) override;

    // The file chooser's filter.
    static QString imageFilter();
    static QString noCameraTitle() { return QStringLiteral("没有可用的相机"); }

private:
    void chooseFile(QWidget *over, bool allowsEditing, Completion done);
    void takePhoto(QWidget *over, bool allowsEditing, Completion done);
    // Hands the image on, after the square crop when editing is allowed.
    void offer(QWidget *over, const QImage &image, bool allowsEditing, Completion done);
    static ViewController *presenterFor(QWidget *over);
};
