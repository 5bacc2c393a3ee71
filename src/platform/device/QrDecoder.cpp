/*
 * Decodes QR codes with ZXing, either on the calling thread through the static decode overloads or
 * on a private worker thread through submit. submit posts the picture to a plain QObject that
 * lives on the worker thread, and an atomic busy flag lets only one decode be queued or running at
 * a time. The worker clears the flag when it is done and queues the result back to the decoder's
 * own thread. There the result is emitted only if discardPending has not raised the generation in
 * the meantime. Video frames are read in place when their layout gives ZXing a usable brightness
 * or packed RGB view; other formats are converted to an 8-bit grey image first.
 */
#include "device/QrDecoder.h"

#include <QThread>

// Results give their text as UTF-8.
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

namespace {
// Limits ZXing to QR codes, so other barcode kinds in the picture are neither searched for nor
// reported.
ZXing::DecodeHints hints()
{
    ZXing::DecodeHints h;
    h.setFormats(ZXing::BarcodeFormat::QRCode);
    return h;
}

// Keeps the text of each valid result in the order ZXing returns them and skips invalid ones; a
// picture without a code gives an empty list.
QStringList read(const ZXing::ImageView &view)
{
    QStringList out;
    for (const ZXing::Result &result : ZXing::ReadBarcodes(view, hints())) {
        if (result.isValid())
            out << QString::fromStdString(result.text());
    }
    return out;
}

// Where the brightness of a mapped frame can be read without converting it first.
std::optional<ZXing::ImageView> viewOf(const QVideoFrame &frame)
{
    // Only plane 0 is read, which holds the luma for the planar YUV formats and all pixels for the
    // packed ones.
    const int w = frame.width(), h = frame.height();
    const uchar *data = frame.bits(0);
    const int stride = frame.bytesPerLine(0);
    using F = ZXing::ImageFormat;
    switch (frame.pixelFormat()) {
    case QVideoFrameFormat::Format_NV12:
    case QVideoFrameFormat::Format_NV21:
    case QVideoFrameFormat::Format_YUV420P:
    case QVideoFrameFormat::Format_YUV422P:
    case QVideoFrameFormat::Format_YV12:
    case QVideoFrameFormat::Format_IMC1:
    case QVideoFrameFormat::Format_IMC2:
    case QVideoFrameFormat::Format_IMC3:
    case QVideoFrameFormat::Format_IMC4:
    case QVideoFrameFormat::Format_Y8:
        // These formats begin with a full-size Y plane, so plane 0 is already a greyscale image
        // with one byte per pixel.
        return ZXing::ImageView(data, w, h, F::Lum, stride, 1);
    case QVideoFrameFormat::Format_YUYV:
        // YUYV packs Y U Y V, so luma sits on every second byte, starting at byte 0.
        return ZXing::ImageView(data, w, h, F::Lum, stride, 2);
    case QVideoFrameFormat::Format_UYVY:
        // UYVY packs U Y V Y, so luma starts one byte in and again steps by two bytes.
        return ZXing::ImageView(data + 1, w, h, F::Lum, stride, 2);
    case QVideoFrameFormat::Format_ARGB8888:
    case QVideoFrameFormat::Format_ARGB8888_Premultiplied:
    case QVideoFrameFormat::Format_XRGB8888:
        return ZXing::ImageView(data, w, h, F::XRGB, stride);
    case QVideoFrameFormat::Format_BGRA8888:
    case QVideoFrameFormat::Format_BGRA8888_Premultiplied:
    case QVideoFrameFormat::Format_BGRX8888:
        return ZXing::ImageView(data, w, h, F::BGRX, stride);
    case QVideoFrameFormat::Format_RGBA8888:
    case QVideoFrameFormat::Format_RGBX8888:
        return ZXing::ImageView(data, w, h, F::RGBX, stride);
    default:
        // Any other format makes decode convert the frame to a QImage instead.
        return std::nullopt;
    }
}
} // namespace

QrDecoder::QrDecoder(QObject *parent)
    : QObject(parent)
    , m_thread(new QThread)
    , m_worker(new QObject)
{
    m_thread->setObjectName(QStringLiteral("QrDecoder"));
    // Lambdas posted to the worker run on the new thread because the worker now belongs to it.
    m_worker->moveToThread(m_thread);
    // The worker is freed when the thread finishes, so the destructor does not have to delete it.
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->start();
}

QrDecoder::~QrDecoder()
{
    // Quit and wait block until a decode that is running has returned; only then is the thread
    // object deleted.
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

bool QrDecoder::submit(const QVideoFrame &frame)
{
    return post(frame);
}

bool QrDecoder::submit(const QImage &image)
{
    return post(image);
}

template <typename Picture> bool QrDecoder::post(const Picture &picture)
{
    // Flips busy from false to true in one step. Of two submits in a row, the first succeeds and
    // the second sees true and returns false without posting anything.
    bool idle = false;
    if (!m_busy.compare_exchange_strong(idle, true))
        return false;
    // The generation at submit time travels with the job, so a later discardPending can be
    // detected when the result comes back.
    const quint64 generation = m_generation.load();
    QMetaObject::invokeMethod(
        m_worker,
        [this, picture, generation] {
            const QStringList codes = decode(picture);
            // Busy is cleared before the result is posted back, so a new frame can be accepted
            // while the previous result still waits in the queue.
            m_busy.store(false);
            // Back on the decoder's thread; a decoder that is gone takes the call with it.
            QMetaObject::invokeMethod(
                this,
                [this, codes, generation] {
                    // For example, a frame submitted at generation 3 is dropped if discardPending
                    // raised the generation to 4 before this runs.
                    if (generation == m_generation.load())
                        emit decoded(codes);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    return true;
}

QStringList QrDecoder::decode(const QVideoFrame &frame)
{
    // The copy lets a const frame be mapped; mapping failure or an invalid frame gives an empty
    // list.
    QVideoFrame mapped = frame;
    if (!mapped.isValid() || !mapped.map(QVideoFrame::ReadOnly))
        return {};
    QStringList codes;
    // The view points into mapped memory, so it must be read before unmap.
    if (const auto view = viewOf(mapped)) {
        codes = read(*view);
        mapped.unmap();
    } else {
        // The frame is unmapped first, and its converted image goes through the QImage overload.
        mapped.unmap();
        codes = decode(mapped.toImage());
    }
    return codes;
}

QStringList QrDecoder::decode(const QImage &image)
{
    if (image.isNull())
        return {};
    // An image that is already Grayscale8 is used as it is; any other format is converted.
    const QImage grey
        = image.format() == QImage::Format_Grayscale8 ? image : image.convertToFormat(QImage::Format_Grayscale8);
    // bytesPerLine is passed as the row stride because QImage rows can be padded beyond the width.
    return read(ZXing::ImageView(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                 int(grey.bytesPerLine())));
}
