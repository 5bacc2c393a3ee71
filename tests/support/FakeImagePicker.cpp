/*
 * Records each presentation and keeps only the latest completion. pick(), finish() or cancel()
 * call that completion once. A second present() before an answer replaces the waiting completion.
 */
#include "support/FakeImagePicker.h"

FakeImagePicker::FakeImagePicker(QObject *parent)
    : ImagePicker(parent)
{
}

bool FakeImagePicker::isSourceTypeAvailable(SourceType source) const
{
    // The photo library is always available; any other source follows setCameraAvailable().
    return source == SourceType::PhotoLibrary || m_camera;
}

void FakeImagePicker::present(QWidget *over, SourceType source, bool allowsEditing, Completion completion)
{
    m_presentations << Presentation { over, source, allowsEditing };
    m_completion = boundTo(over, std::move(completion));
}

bool FakeImagePicker::pick(const QImage &image)
{
    return finish(Info { kMediaTypeImage, image, image });
}

bool FakeImagePicker::finish(const std::optional<Info> &info)
{
    if (!m_completion)
        return false;
    const Completion completion = std::move(m_completion);
    // The moved-from function is reset explicitly, so isPresenting() is false before the
    // completion runs. A completion that presents again is then not wiped.
    m_completion = nullptr;
    completion(info);
    return true;
}
