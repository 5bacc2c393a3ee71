#pragma once

class ViewController;

// The check every gated action makes before it runs.
class LoginGate {
public:
    // True when someone is logged in. Otherwise toasts "请先登录" (when asked) and pushes a new login page,
    // animated, onto from's navigation stack; the gated action is not resumed after the login.
    static bool check(ViewController *from, bool toast = true);
};
