#pragma once

#include "device/ImagePicker.h"

#include <QList>
#include <QWidget>

// A picker that shows nothing: the test answers the last presentation with an image, or cancels it.
class FakeImagePicker : public ImagePicker {
    Q_OBJECT
public:
    struct Presentation {
        QPointer<QWidget> over;
        SourceType source;
        bool allowsEditing;
    };

    explicit FakeImagePicker(QObject *parent = nullptr);

    bool isSourceTypeAvailable(SourceType source) const override;
    void present(QWidget *over, SourceType source, bool allowsEditing, Completion completion) override;

    void setCameraAvailable(bool available) { m_camera = available; }
    QList<Presentation> presentations() const { return m_presentations; }
    bool isPresenting() const { return bool(m_completion); }

    // Answers the waiting presentation with the image (taken and kept as it is); false when none waits.
    bool pick(const QImage &image);
    bool finish(const std::optional<Info> &info);
    bool cancel() { return finish(std::nullopt); }

private:
    QList<Presentation> m_presentations;
    Completion m_completion;
    bool m_camera = true;
};
