#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

// The pictures the app uploads (head image, identity-card photos), kept in memory and served back at
// <base>/images/<name>.
class ImageStore {
public:
    explicit ImageStore(const QString &baseUrl);

    // Takes an upload (the app's percent-escaped Base64 of a PNG or JPEG) and answers the address it is
    // served at; empty when the text is no such picture.
    QString keep(const QString &encoded);
    // The picture's bytes and content type, for a name that keep() answered.
    struct Image {
        QByteArray bytes;
        QByteArray contentType;
    };
    std::optional<Image> image(const QString &name) const;

private:
    QString m_baseUrl;
    QHash<QString, Image> m_images;
    int m_next = 1;
};
