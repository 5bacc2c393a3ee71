/*
 * Picks an image on the desktop. present wraps the completion with boundTo for the page, then
 * takes the camera path or the file path. Both paths lead to offer, which either hands the image
 * over directly or presents a crop screen and passes on its result. The completion gets nullopt
 * for a cancel, an unreadable file, no camera, or no screen to present from. Screens are presented
 * from the nearest ViewController among the widget's ancestors, or from the window's root
 * controller. QPointers to the page and the picker let the asynchronous steps notice when either
 * has gone.
 */
#include "device/DesktopImagePicker.h"

#include "device/ImageCropViewController.h"
#include "device/MediaBackend.h"
#include "ui/AlertView.h"
#include "ui/Window.h"

#include <QDir>
#include <QFileDialog>
#include <QFutureWatcher>
#include <QImageReader>
#include <QStandardPaths>
#include <QtConcurrent>

DesktopImagePicker::DesktopImagePicker(QObject *parent)
    : ImagePicker(parent)
{
}

bool DesktopImagePicker::isSourceTypeAvailable(SourceType source) const
{
    if (source == SourceType::Camera) {
        const auto &hasCamera = MediaBackend::factories().hasCamera;
        // If the media backend registered no hasCamera check, the camera counts as unavailable.
        return hasCamera && hasCamera();
    }
    return true;
}

QString DesktopImagePicker::imageFilter()
{
    return QStringLiteral("图片 (*.png *.jpg *.jpeg *.bmp *.gif *.webp)");
}

void DesktopImagePicker::present(QWidget *over, SourceType source, bool allowsEditing, Completion completion)
{
    Completion done = boundTo(over, std::move(completion));
    if (source == SourceType::Camera)
        takePhoto(over, allowsEditing, std::move(done));
    else
        chooseFile(over, allowsEditing, std::move(done));
}

ViewController *DesktopImagePicker::presenterFor(QWidget *over)
{
    for (QWidget *w = over; w; w = w->parentWidget()) {
        if (auto *controller = qobject_cast<ViewController *>(w))
            return controller;
    }
    Window *window = Window::instance();
    return window ? window->rootViewController() : nullptr;
}

void DesktopImagePicker::chooseFile(QWidget *over, bool allowsEditing, Completion done)
{
    // The dialog belongs to the page's top-level window, or to the app window when no page is
    // given.
    QWidget *parent = over ? over->window() : Window::instance();
    // The pictures folder, or home where there is none.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!QDir(folder).exists())
        folder = QDir::homePath();
    auto *dialog = new QFileDialog(parent, QStringLiteral("选择照片"), folder, imageFilter());
    dialog->setObjectName(QStringLiteral("imagePickerFileDialog"));
    // The dialog deletes itself once it closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // The same chooser on every desktop, drawn by Qt.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    const QPointer<QWidget> page(over);
    const QPointer<DesktopImagePicker> self(this);
    // The flag is shared by both handlers. It is set on selection, so the finished handler reports
    // a cancel only when no file was chosen.
    auto chosen = std::make_shared<bool>(false);
    connect(dialog, &QFileDialog::fileSelected, this, [self, page, allowsEditing, done, chosen](const QString &path) {
        *chosen = true;
        // Big photos take a while to decode: read off the main thread.
        auto *watcher = new QFutureWatcher<QImage>(self);
        // self is the context, so this handler is dropped if the picker is destroyed.
        connect(watcher, &QFutureWatcher<QImage>::finished, self, [self, page, allowsEditing, done, watcher] {
            watcher->deleteLater();
            const QImage image = watcher->result();
            // An unreadable file shows an alert and ends with nullopt.
            if (image.isNull()) {
                auto *alert = new AlertView(QStringLiteral("无法读取这张图片"), QString(), QStringLiteral("确定"), {});
                alert->show();
                done(std::nullopt);
                return;
            }
            self->offer(page, image, allowsEditing, done);
        });
        watcher->setFuture(QtConcurrent::run([path] {
            QImageReader reader(path);
            // The orientation stored in the file is applied, so photos appear upright.
            reader.setAutoTransform(true);
            return reader.read();
        }));
    });
    connect(dialog, &QDialog::finished, this, [done, chosen] {
        if (!*chosen)
            done(std::nullopt);
    });
    dialog->open();
}

void DesktopImagePicker::takePhoto(QWidget *over, bool allowsEditing, Completion done)
{
    ViewController *presenter = presenterFor(over);
    // With no camera, or no screen to present from, an alert suggests the photo album and the
    // completion gets nullopt.
    if (!isSourceTypeAvailable(SourceType::Camera) || !presenter) {
        auto *alert
            = new AlertView(noCameraTitle(), QStringLiteral("请从手机相册选择照片"), QStringLiteral("确定"), {});
        alert->show();
        done(std::nullopt);
        return;
    }
    const QPointer<QWidget> page(over);
    const QPointer<DesktopImagePicker> self(this);
    ViewController *camera = MediaBackend::factories().camera(
        [self, page, allowsEditing, done](ViewController *camera, const QImage &image) {
            // offer runs only inside the dismissal callback, so any crop screen is presented after
            // the camera screen has gone.
            camera->dismissViewController(true, [self, page, image, allowsEditing, done] {
                // A null image means the person cancelled; a destroyed picker also ends with
                // nullopt.
                if (image.isNull() || !self)
                    done(std::nullopt);
                else
                    self->offer(page, image, allowsEditing, done);
            });
        });
    presenter->presentViewController(camera, true);
}

void DesktopImagePicker::offer(QWidget *over, const QImage &image, bool allowsEditing, Completion done)
{
    if (!allowsEditing) {
        // With editing off, the original image is passed and the edited image is null.
        done(Info { kMediaTypeImage, image, QImage() });
        return;
    }
    ViewController *presenter = presenterFor(over);
    if (!presenter) {
        done(std::nullopt);
        return;
    }
    auto *crop = new ImageCropViewController(image);
    connect(crop, &ImageCropViewController::finished, this, [crop, image, done](const QImage &edited) {
        crop->dismissViewController(true, [image, edited, done] {
            // A null edited image means the crop was cancelled; otherwise both the original and
            // the crop are passed on.
            if (edited.isNull())
                done(std::nullopt);
            else
                done(Info { kMediaTypeImage, image, edited });
        });
    });
    presenter->presentViewController(crop, true);
}
