#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The photo picker: an image from the photo library or the camera, optionally cropped to a square by the person
// before it is handed back. It is presented over the window and never blocks the event loop.
class ImagePicker : public QObject {
    Q_OBJECT
public:
    enum class SourceType { PhotoLibrary, Camera };

    // What a pick hands back, keyed as the phone keys it: the media type ("public.image"), the image as taken
    // and, with editing allowed, the part the person kept.
    struct Info {
        QString mediaType;
        QImage originalImage;
        QImage editedImage;
    };
    static inline const QString kMediaTypeImage = QStringLiteral("public.image");

    // nullopt when the person cancelled or no image could be had.
    using Completion = std::function<void(const std::optional<Info> &info)>;

    // The picker in force; the desktop one is made on first use.
    static ImagePicker *shared();
    // Tests install a double (not owned); nullptr goes back to the desktop picker.
    static void setShared(ImagePicker *picker);

    ~ImagePicker() override;

    virtual bool isSourceTypeAvailable(SourceType source) const = 0;
    // Presents the picker over the window of over. The completion runs once, after the picker has gone, and not
    // at all once over is gone.
    virtual void present(QWidget *over, SourceType source, bool allowsEditing, Completion completion) = 0;

protected:
    explicit ImagePicker(QObject *parent = nullptr);

    // The completion bound to over: it does nothing once over is gone.
    static Completion boundTo(QWidget *over, Completion completion);
};
