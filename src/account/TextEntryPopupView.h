#pragma once

#include "account/AccountPopupView.h"

class Button;
class TextField;

// A pop-up with one field and the buttons "取消" and "确定": of an edit that passes the limit only what fits goes in,
// and "确定" accepts only letters, digits, "-", "_" and Chinese characters (at least one), else toasts the refusal.
class TextEntryPopupView : public AccountPopupView {
    Q_OBJECT
public:
    static constexpr int kCardHeight = 150;

    Button *submitButton = nullptr;
    Button *cancelButton = nullptr;

protected:
    TextEntryPopupView(const QString &title, const QString &placeholder, int maxLength, const QString &refusal);

    TextField *field() const { return m_field; }
    // Runs with an accepted text; the pop-up then goes.
    virtual void accepted(const QString &text) = 0;

private:
    void submit();

    TextField *m_field = nullptr;
    int m_maxLength;
    QString m_refusal;
};
