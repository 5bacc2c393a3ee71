#pragma once

#include "ui/ViewController.h"

#include <QPointer>

class PageControl;
class ScrollView;

// The three guide pages of the very first launch; the last one's button leads to the tab shell.
class GuideViewController : public ViewController {
    Q_OBJECT
public:
    using ViewController::ViewController;

    QPointer<PageControl> pageControl;
    QPointer<ScrollView> scrollView;

    void scrollViewDidEndDecelerating();
    void goRootVC();
    bool prefersStatusBarHidden() const { return true; }

protected:
    void viewDidLoad() override;
};
