#pragma once

class NaviViewController;

// Taps on the guidance screen. Every method has a do-nothing default.
class NaviViewControllerDelegate {
public:
    virtual ~NaviViewControllerDelegate();

    virtual void closeButtonClicked(NaviViewController *controller);
    virtual void moreButtonClicked(NaviViewController *controller);
    virtual void turnIndicatorTapped(NaviViewController *controller);
};
