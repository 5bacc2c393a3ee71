#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <functional>

// The photos the account pages upload: scaled down, kept in one file of the documents folder, and sent as
// percent-escaped Base64 of a PNG. The file work and the encoding run off the main thread, one job at a time
// (both card sides share one file); a page that is gone when a job ends gets nothing.
class PhotoUpload {
public:
    struct Saved {
        QImage image; // the image read back from the file; null when the photo could not be stored
        QString encoded; // its upload text, when asked for
        bool ok() const { return !image.isNull(); }
    };

    // The toast when a picked photo could not be stored.
    static const QString kSaveFailed; // "图片保存失败"

    // The image drawn into a new image of exactly that size.
    static QImage scallImage(const QImage &image, const QSize &size);
    // Scaled to size, PNG, Base64 (standard alphabet, one line), then every character but letters, digits and
    // "-._~" percent-escaped in upper-case hex: "+", "/" and "=" become "%2B", "%2F" and "%3D".
    static QString encode(const QImage &image, const QSize &size);

    // Replaces the file with the image scaled to size as a JPEG of the best quality, written atomically and
    // readable by the owner alone, and reads it back; withEncoding also encodes what was read back at the same size.
    // When the file cannot be written the old one stays and the result is not ok().
    static void saveImage(const QImage &picked, const QString &path, const QSize &size, bool withEncoding,
        QObject *context, std::function<void(const Saved &saved)> done);
    // Removes the file, and what saves that never ended left of it, once the saves asked for before have ended.
    static void removeLater(const QString &path);
    static void encodeLater(
        const QImage &image, const QSize &size, QObject *context, std::function<void(const QString &encoded)> done);
};
