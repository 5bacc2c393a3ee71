#pragma once

#include "ui/View.h"

#include <QPointer>

class Button;
class TextField;

class WritePwdViewDelegate {
public:
    virtual ~WritePwdViewDelegate();
    virtual void cellSelcteWithStr(const QString &text) = 0;
};

// The popup that takes the pay password for a purchase from the balance. The password is hidden while typed and
// goes with the popup.
class WritePwdView : public View {
    Q_OBJECT
public:
    static WritePwdView *getInstance();

    void setWritePwdViewDelegate(WritePwdViewDelegate *delegate) { m_delegate = delegate; }
    WritePwdViewDelegate *writePwdViewDelegate() const { return m_delegate; }
    void subClick();
    void cancelClick();

    QPointer<TextField> WritePayTF;
    QPointer<Button> submitButton;
    QPointer<Button> cancelButton;
    QPointer<View> bgView;

protected:
    // Shown, it owns the window's input; Escape cancels.
    void showEvent(QShowEvent *event) override;

private:
    WritePwdView();
    void awakeFromNib();
    // Removes the popup; the typed text goes with it.
    void close();

    WritePwdViewDelegate *m_delegate = nullptr;
};
