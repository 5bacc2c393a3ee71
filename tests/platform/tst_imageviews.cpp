/*
 * Checks that ImageView and Button show and react as their settings ask, by grabbing rendered
 * pixels and driving taps through a Window. Each test builds its own widgets; taps go through
 * Driver or QTest mouse events on the window handle, and QSignalSpy counts what fired.
 * Content-mode rows share one 60×60 view with a white background, so an empty area reads as white.
 */
#include "support/Driver.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Window.h"

#include <QPainter>
#include <QtTest>

namespace {
// 20×10 blue with a 2-point red border, so each content mode leaves its own marks.
QPixmap framedImage()
{
    QPixmap pm(20, 10);
    pm.fill(Qt::red);
    QPainter p(&pm);
    p.fillRect(2, 2, 16, 6, Qt::blue);
    return pm;
}

// Renders the whole widget off screen on each call and reads one pixel, so the colour is what
// painting actually produced.
QColor shownAt(QWidget *w, QPoint at)
{
    return w->grab().toImage().pixelColor(at);
}
} // namespace

class TestImageViews : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void imageByName()
    {
        ImageView view("top_btn_ic_back.png");
        QVERIFY(view.hasImage());
        QCOMPARE(view.imageName(), QStringLiteral("top_btn_ic_back.png"));
        // The view takes its hint as its size when built from a name, which the next line checks.
        QCOMPARE(view.sizeHint(), QSize(23, 23));
        QCOMPARE(view.size(), QSize(23, 23));
    }

    void unknownNameLeavesViewEmpty()
    {
        ImageView view("top_btn_ic_back.png");
        view.resize(40, 40);
        view.setBackgroundColor(Qt::white);
        // A name that finds no picture clears the old one instead of keeping it, so only the
        // background colour is painted.
        view.setImageNamed("no_such_picture.png");
        QVERIFY(!view.hasImage());
        QVERIFY(view.imageRect().isEmpty());
        const QImage shown = view.grab().toImage();
        for (QPoint at : { QPoint(1, 1), QPoint(20, 20), QPoint(38, 38) })
            QCOMPARE(shown.pixelColor(at), QColor(Qt::white));
    }

    // Traced for a 20×10 image in 60×60. Fill stretches 3× across and 6× down, so borders are 6
    // wide and 12 tall. Fit scales 3× to 60×30, centred at y 15 to 45, leaving a white band above.
    // Aspect fill scales 6× to 120×60, centred at x −30 to 90, so the left border is off screen
    // and x=3 is blue. Centre keeps 20×10 at (20,25), so (21,26) is border.
    void contentModes_data()
    {
        QTest::addColumn<ImageView::ContentMode>("mode");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QColor>("expected");
        using M = ImageView::ContentMode;
        const QColor red(Qt::red), blue(Qt::blue), white(Qt::white);
        QTest::newRow("fill: stretched left border") << M::ScaleToFill << QPoint(3, 30) << red;
        QTest::newRow("fill: stretched top border") << M::ScaleToFill << QPoint(30, 3) << red;
        QTest::newRow("fill: middle") << M::ScaleToFill << QPoint(30, 30) << blue;
        QTest::newRow("fit: band above is empty") << M::ScaleAspectFit << QPoint(30, 5) << white;
        QTest::newRow("fit: left border kept") << M::ScaleAspectFit << QPoint(3, 30) << red;
        QTest::newRow("fit: middle") << M::ScaleAspectFit << QPoint(30, 30) << blue;
        QTest::newRow("aspect fill: sides cut off") << M::ScaleAspectFill << QPoint(3, 30) << blue;
        QTest::newRow("aspect fill: top border kept") << M::ScaleAspectFill << QPoint(30, 5) << red;
        QTest::newRow("centre: around is empty") << M::Center << QPoint(10, 10) << white;
        QTest::newRow("centre: natural size border") << M::Center << QPoint(21, 26) << red;
        QTest::newRow("centre: middle") << M::Center << QPoint(30, 30) << blue;
    }

    void contentModes()
    {
        QFETCH(ImageView::ContentMode, mode);
        QFETCH(QPoint, at);
        QFETCH(QColor, expected);
        ImageView view;
        view.resize(60, 60);
        view.setBackgroundColor(Qt::white);
        // The mode is set after the image, so changing the mode alone must re-lay the picture.
        view.setImage(framedImage());
        view.setContentMode(mode);
        QCOMPARE(shownAt(&view, at), expected);
    }

    void tapsPassThroughUntilInteractionIsOn()
    {
        Window window;
        auto *screen = new ViewController;
        auto *behind = new Button("背后", screen);
        behind->setGeometry(0, 100, 375, 100);
        auto *image = new ImageView(screen);
        image->setImage(framedImage());
        // The image lies inside the button's area, so a tap there first has to pass through to the
        // button.
        image->setGeometry(100, 120, 60, 60);
        window.setRootViewController(screen);
        Driver driver(&window);
        QSignalSpy imageTaps(image, &ImageView::tapped);
        QSignalSpy behindTaps(behind, &Button::clicked);

        driver.tap(image);
        QCOMPARE(imageTaps.count(), 0);
        QCOMPARE(behindTaps.count(), 1);

        image->setUserInteractionEnabled(true);
        driver.tap(image);
        QCOMPARE(imageTaps.count(), 1);
        QCOMPARE(behindTaps.count(), 1);
    }

    void buttonShowsWhatItsStateHas()
    {
        using S = Button::State;
        Button button("获取验证码");
        button.setTitle("重新发送", S::Disabled);
        button.setTitleColor(Qt::white);
        button.setTitleColor(Qt::gray, S::Disabled);
        button.setImage("top_btn_ic_back.png");
        // Only a background is given for Selected; other properties for that state fall back to
        // Normal.
        button.setBackgroundImage("btn_bg_selected.png", S::Selected);

        QCOMPARE(button.text(), QStringLiteral("获取验证码"));
        QCOMPARE(button.state(), S::Normal);

        // Nothing set for selected but a background: the rest comes from normal.
        button.setSelected(true);
        QCOMPARE(button.state(), S::Selected);
        QCOMPARE(button.text(), QStringLiteral("获取验证码"));
        QCOMPARE(button.currentTitleColor(), QColor(Qt::white));
        QCOMPARE(button.currentImageName(), QStringLiteral("top_btn_ic_back.png"));
        QCOMPARE(button.currentBackgroundImageName(), QStringLiteral("btn_bg_selected.png"));

        // Disabled wins over selected.
        button.setEnabled(false);
        QCOMPARE(button.state(), S::Disabled);
        QCOMPARE(button.text(), QStringLiteral("重新发送"));
        QCOMPARE(button.currentTitleColor(), QColor(Qt::gray));
        // Disabled has no background of its own and does not borrow Selected's, so it is empty.
        QCOMPARE(button.currentBackgroundImageName(), QString());

        button.setEnabled(true);
        button.setSelected(false);
        QCOMPARE(button.text(), QStringLiteral("获取验证码"));
        QCOMPARE(button.currentBackgroundImageName(), QString());
    }

    void buttonIsHighlightedWhileHeldAndTapsOnlyWhenEnabled()
    {
        Window window;
        auto *screen = new ViewController;
        auto *button = new Button("登录", screen);
        button->setTitle("登录中", Button::State::Highlighted);
        button->setGeometry(20, 100, 200, 44);
        window.setRootViewController(screen);
        Driver driver(&window);
        QSignalSpy taps(button, &Button::clicked);

        // Window coordinates are needed because the press goes to the window handle, as a real
        // pointer would.
        const QPoint at = button->mapTo(&window, button->rect().center());
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, at);
        // The state is read between press and release, while the title set for Highlighted should
        // show.
        QCOMPARE(button->state(), Button::State::Highlighted);
        QCOMPARE(button->text(), QStringLiteral("登录中"));
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, at);
        QCOMPARE(button->text(), QStringLiteral("登录"));
        QCOMPARE(taps.count(), 1);

        button->setEnabled(false);
        // A tap on a disabled button must not emit clicked, so the count stays at one.
        driver.tap(button);
        QCOMPARE(taps.count(), 1);
    }
};

QTEST_MAIN(TestImageViews)
#include "tst_imageviews.moc"
