/*
 * Decodes an uploaded picture, keeps it in memory under a fresh numbered name, and hands its bytes
 * back by that name; image() finds only names that an earlier keep() answered.
 */
#include "ImageStore.h"

ImageStore::ImageStore(const QString &baseUrl)
    : m_baseUrl(baseUrl)
{
}

QString ImageStore::keep(const QString &encoded)
{
    // The upload arrives percent-escaped, so it is unescaped before Base64 decoding; text whose
    // leading bytes match neither signature is dropped without using up a number.
    const QByteArray bytes = QByteArray::fromBase64(QByteArray::fromPercentEncoding(encoded.toLatin1()));
    QByteArray type;
    QString suffix;
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) {
        type = "image/png";
        suffix = QStringLiteral("png");
    } else if (bytes.startsWith("\xFF\xD8\xFF")) {
        type = "image/jpeg";
        suffix = QStringLiteral("jpg");
    } else {
        return {};
    }
    // A new name for each upload, so no cache shows the picture it replaces.
    const QString name = QStringLiteral("%1.%2").arg(m_next++).arg(suffix);
    m_images.insert(name, Image { bytes, type });
    // Example: a first PNG upload is stored as "1.png" and answered as the base URL followed by
    // "/images/1.png".
    return m_baseUrl + QStringLiteral("/images/") + name;
}

std::optional<ImageStore::Image> ImageStore::image(const QString &name) const
{
    const auto it = m_images.constFind(name);
    if (it == m_images.constEnd())
        return std::nullopt;
    return *it;
}
