#pragma once

class ViewController;

// The 23 × 23 "top_btn_ic_back.png" left bar button of the wallet pages: it pops its page, animated.
class BackBarButton {
public:
    static void install(ViewController *page);
};
