#pragma once

#include "ui/ViewController.h"

#include <QPointer>

class TextView;

// The user agreement, opened from the registration page; left through the bar's back button.
class ProtocolViewController : public ViewController {
    Q_OBJECT
public:
    explicit ProtocolViewController(QWidget *parent = nullptr);

    // The agreement as the bundle holds it.
    static QString agreementText();

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<TextView> m_textView;
};
