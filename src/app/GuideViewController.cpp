/*
 * Sets up a paged carousel of three full-size images with a page indicator. The last page carries
 * a button that asks the app delegate to switch to its root controller. viewDidLoad builds
 * everything once, and the scroll view's didEndDecelerating signal keeps the indicator in step
 * with the visible page.
 */
#include "app/GuideViewController.h"

#include "app/AppDelegate.h"
#include "app/PmColor.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/PageControl.h"
#include "ui/ScrollView.h"

void GuideViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    // Falls back to a fixed size when the view has not been laid out yet, so the pages never get
    // zero width.
    const int W = width() > 0 ? width() : 375;
    const int H = height() > 0 ? height() : 667;

    scrollView = new ScrollView(this);
    scrollView->setGeometry(0, 0, W, H);
    scrollView->setPagingEnabled(true);
    scrollView->setBounces(false);
    const char *images[] = {"start_1", "start_2", "start_3"};
    for (int i = 0; i < 3; ++i) {
        auto *page = new ImageView(QString::fromLatin1(images[i]), scrollView->contentView());
        page->setContentMode(ImageView::ContentMode::ScaleToFill);
        page->setGeometry(i * W, 0, W, H);
    }
    scrollView->setContentSize(QSize(3 * W, H));

    auto *enter = new Button(scrollView->contentView());
    enter->setObjectName(QStringLiteral("guideEnterButton"));
    enter->setBackgroundImage(QStringLiteral("QQ图片20151009172514.jpg"));
    // Placed in content coordinates on the third page. With W 375 it starts at x 818 and is 237
    // wide, so its centre lands near 937, the middle of that page.
    enter->setGeometry(2 * W + W / 4 - 25, H - 110, W / 2 + 50, 55);
    connect(enter, &Button::clicked, this, &GuideViewController::goRootVC);

    pageControl = new PageControl(this);
    pageControl->setGeometry(0, H - 50, W, 30);
    pageControl->setNumberOfPages(3);
    pageControl->setPageIndicatorTintColor(Qt::gray);
    pageControl->setCurrentPageIndicatorTintColor(PmColor::colorWithHexString(QStringLiteral("#1C5D9F")));
    connect(scrollView, &ScrollView::didEndDecelerating, this, &GuideViewController::scrollViewDidEndDecelerating);
}

void GuideViewController::scrollViewDidEndDecelerating()
{
    // Guards against a destroyed scroll view and against dividing by a zero width.
    if (!scrollView || scrollView->width() <= 0)
        return;
    // For example, an offset of 750 on a width of 375 selects page 2, the last one.
    pageControl->setCurrentPage(scrollView->contentOffset().x() / scrollView->width());
}

void GuideViewController::goRootVC()
{
    if (AppDelegate *app = AppDelegate::shareAppDelegate())
        app->gotoRootVC();
}
