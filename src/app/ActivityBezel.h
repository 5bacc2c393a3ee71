#pragma once

#include "ui/ActivityView.h"

// The app's look for the full-screen activity view: a blue rounded box with a turning image.
class ActivityBezel {
public:
    static ActivityView::Style style();
    // Makes every activity view from now on use the app's look.
    static void install();
    // Installs the look and shows the activity view over the window of the view.
    static ActivityView *showOn(QWidget *view);
};
