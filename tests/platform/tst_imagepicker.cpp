/*
 * Tests DesktopImagePicker and its crop page inside a Window driven by a Driver on a ManualClock,
 * with animations made instant. Each test presents the picker over the root page with a callback
 * that records into a shared Outcome, then acts on the QFileDialog found among top-level widgets
 * or on the crop controller presented last. Checks cover how often the callback runs, what Info it
 * carries, the alerts for an unreadable file and a missing camera, and silence when the presenting
 * widget is gone.
 */
#include "device/DesktopImagePicker.h"
#include "device/ImageCropViewController.h"
#include "support/Driver.h"
#include "support/ManualClock.h"
#include "ui/Animations.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QApplication>
#include <QCameraDevice>
#include <QFileDialog>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
// Records each callback; held by shared_ptr so the callback's copy and the test read the same
// counts.
struct Outcome {
    int calls = 0;
    // An empty optional means cancel or failure; set on every call, so it holds the last one.
    std::optional<ImagePicker::Info> info;
};

// 200 x 100: red on the left half, blue on the right.
QImage halves()
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

// The chooser is shown without blocking, so the test finds it by scanning visible top-level
// widgets; null when none is up.
QFileDialog *openDialog()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QFileDialog *>(w); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}
} // namespace

class TestImagePicker : public QObject {
    Q_OBJECT

    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<Driver> m_driver;
    ViewController *m_page = nullptr;

    std::shared_ptr<Outcome> present(DesktopImagePicker &picker, ImagePicker::SourceType source, bool editing)
    {
        auto outcome = std::make_shared<Outcome>();
        picker.present(m_page, source, editing, [outcome](const std::optional<ImagePicker::Info> &info) {
            ++outcome->calls;
            outcome->info = info;
        });
        return outcome;
    }
    ImageCropViewController *crop() const
    {
        // The crop page is taken to be the last presented controller; null if that is something
        // else.
        const auto presented = m_window->presentedControllers();
        return presented.isEmpty() ? nullptr : qobject_cast<ImageCropViewController *>(presented.last());
    }

private Q_SLOTS:
    void init()
    {
        // Instant animations let presentations complete without advancing the clock.
        Animations::setInstant(true);
        m_clock = std::make_unique<ManualClock>();
        m_window = std::make_unique<Window>();
        m_page = new ViewController;
        m_window->setRootViewController(m_page);
        // The driver is made last since it is given the window and the clock.
        m_driver = std::make_unique<Driver>(m_window.get(), m_clock.get());
    }

    void cleanup()
    {
        // Torn down in reverse order, driver first, so nothing is left pointing at a destroyed
        // window or clock.
        m_driver.reset();
        m_window.reset();
        m_clock.reset();
        // Clears Scheduler's process-wide instance so nothing set during a test reaches the next.
        Scheduler::setInstance(nullptr);
    }

    void cropStartsInTheMiddleAndMoves_data()
    {
        QTest::addColumn<int>("drag");
        QTest::addColumn<QRgb>("colour");
        // A drag of 300 either way is more than the room on that side, so the square stops at an
        // edge and that half's colour is at its centre.
        QTest::newRow("dragged to the left") << -300 << qRgb(255, 0, 0);
        QTest::newRow("dragged to the right") << 300 << qRgb(0, 0, 255);
    }
    void cropStartsInTheMiddleAndMoves()
    {
        QFETCH(int, drag);
        QFETCH(QRgb, colour);
        auto *page = new ImageCropViewController(halves());
        m_page->presentViewController(page, false);
        // Worked: 200 by 100 fitted to 375 wide is a scale of 1.875, so 187.5 high; the square,
        // 187.5 on a side, spans source x 50 to 150.
        const QRectF image = page->imageRect();
        // Fitted to the width: 375 x 187.5, the square as high as the image, in its middle.
        QCOMPARE(image.width(), 375.0);
        QCOMPARE(page->cropRect().height(), image.height());
        QCOMPARE(page->cropRect().center().x(), image.center().x());
        // The person drags the square; it stops at the image's edge.
        const QPoint from = page->cropRect().center().toPoint();
        QTest::mousePress(page, Qt::LeftButton, {}, from);
        // Built by hand so the move carries the held left button in buttons().
        QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(drag, 0)),
            page->mapToGlobal(QPointF(from + QPoint(drag, 0))), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(page, &move);
        QTest::mouseRelease(page, Qt::LeftButton, {}, from + QPoint(drag, 0));
        // At either edge the square covers source x 0 to 100 or 100 to 200, all red or all blue,
        // so its centre pixel (50, 50) is that colour.
        QVERIFY(image.contains(page->cropRect()));
        const QImage kept = page->croppedImage();
        // 187.5 view points divided by the 1.875 scale gives 100 source pixels.
        QCOMPARE(kept.size(), QSize(100, 100));
        QCOMPARE(kept.pixel(50, 50), colour);
    }

    void libraryIsAFileChooserThenTheCrop()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("card.png");
        QVERIFY(halves().save(path));
        DesktopImagePicker picker;
        auto outcome = present(picker, ImagePicker::SourceType::PhotoLibrary, true);
        // The chooser is open and the event loop runs on.
        QFileDialog *dialog = openDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->nameFilters().join(";").contains("*.png"));
        dialog->selectFile(path);
        // accept is invoked as a slot, as the dialog's own button would do.
        QMetaObject::invokeMethod(dialog, "accept");
        QVERIFY(m_driver->waitFor([&] { return crop() != nullptr; }));
        // Choosing a file only opens the crop; the callback waits for the crop page.
        QCOMPARE(outcome->calls, 0);
        // Tapping this label finishes the crop and runs the callback once with the result.
        QVERIFY(m_driver->tap("选取"));
        QVERIFY(m_driver->waitFor([&] { return outcome->calls == 1; }));
        QVERIFY(outcome->info);
        QCOMPARE(outcome->info->mediaType, QStringLiteral("public.image"));
        // The original keeps the file's 200 by 100; the edited image is the 100 by 100 middle
        // square.
        QCOMPARE(outcome->info->originalImage.size(), QSize(200, 100));
        QCOMPARE(outcome->info->editedImage.size(), QSize(100, 100));
        // The crop page dismisses itself after choosing.
        QVERIFY(!crop());
    }

    void cancellingTheChooserOrTheCropGivesNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("card.png");
        QVERIFY(halves().save(path));
        DesktopImagePicker picker;
        auto cancelled = present(picker, ImagePicker::SourceType::PhotoLibrary, true);
        QVERIFY(openDialog());
        // Rejecting the chooser calls back at once, with nothing.
        openDialog()->reject();
        QCOMPARE(cancelled->calls, 1);
        QVERIFY(!cancelled->info);

        // The same picker is used again after a cancel.
        auto outcome = present(picker, ImagePicker::SourceType::PhotoLibrary, true);
        openDialog()->selectFile(path);
        QMetaObject::invokeMethod(openDialog(), "accept");
        QVERIFY(m_driver->waitFor([&] { return crop() != nullptr; }));
        // Tapping this label on the crop page ends with no info, like rejecting the chooser.
        QVERIFY(m_driver->tap("取消"));
        QVERIFY(m_driver->waitFor([&] { return outcome->calls == 1; }));
        QVERIFY(!outcome->info);
    }

    void unreadableFileSaysSo()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("broken.png");
        QFile broken(path);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // Bytes that no image format reads.
        broken.write("not an image");
        broken.close();
        DesktopImagePicker picker;
        auto outcome = present(picker, ImagePicker::SourceType::PhotoLibrary, true);
        openDialog()->selectFile(path);
        QMetaObject::invokeMethod(openDialog(), "accept");
        // The callback runs once with nothing, and an alert with this title is shown.
        QVERIFY(m_driver->waitFor([&] { return outcome->calls == 1; }));
        QVERIFY(!outcome->info);
        QCOMPARE(m_driver->alert()->title, QStringLiteral("无法读取这张图片"));
    }

    void noCameraSaysSo()
    {
        // Only meaningful where Qt lists no video input.
        if (!QMediaDevices::videoInputs().isEmpty())
            QSKIP("this machine has a camera");
        DesktopImagePicker picker;
        QVERIFY(!picker.isSourceTypeAvailable(ImagePicker::SourceType::Camera));
        auto outcome = present(picker, ImagePicker::SourceType::Camera, true);
        // The callback runs synchronously within present.
        QCOMPARE(outcome->calls, 1);
        QVERIFY(!outcome->info);
        QCOMPARE(m_driver->alert()->title, DesktopImagePicker::noCameraTitle());
        // No page is presented when there is no camera.
        QVERIFY(m_window->presentedControllers().isEmpty());
    }

    void pageGoneGetsNothing()
    {
        DesktopImagePicker picker;
        // A child of the page is used as presenter so it can be deleted while the chooser is open.
        auto *over = new QWidget(m_page);
        auto outcome = std::make_shared<Outcome>();
        picker.present(over, ImagePicker::SourceType::PhotoLibrary, true,
            [outcome](const std::optional<ImagePicker::Info> &) { ++outcome->calls; });
        QFileDialog *dialog = openDialog();
        QVERIFY(dialog);
        delete over;
        dialog->reject();
        // The presenter is gone by the time the chooser closes, so the callback never runs.
        QCOMPARE(outcome->calls, 0);
    }
};

QTEST_MAIN(TestImagePicker)
#include "tst_imagepicker.moc"
