#pragma once

class ViewController;

// The checks of the session's real-name and pay-password states made before money moves or a password
// page opens. Each check toasts its own refusal; false means the caller stops and sends nothing.
class PayPasswordGate {
public:
    enum class Form {
        TopUp, // wallet top-up; the pay password is checked for Alipay only, after the token
        PurchaseFromBalance, // charge code paid from the balance
        PurchaseThroughAlipay, // charge code paid through Alipay: pay password only
        CardBinding, // nothing is pushed
        SettingsReset, // settings list, "重置支付密码"
        SettingsSet, // settings list, "设置支付密码"
    };

    // The real-name check of the form (true when the form has none).
    static bool checkRealName(Form form);
    // The pay-password check of the form. For the payment forms a missing pay password pushes a new
    // pay-password page onto from's navigation stack and toasts "请先设置支付密码".
    static bool checkPayPassword(ViewController *from, Form form);
    // Both, real name first.
    static bool check(ViewController *from, Form form);

    // The push step: a new pay-password page, animated, then the toast.
    static void pushPayPasswordPage(ViewController *from);
};
