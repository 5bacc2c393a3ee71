#pragma once

#include "ui/ViewController.h"

class Button;
class TextField;
class WriteNameViewControllerDelegate;

// A page of its own for the nickname: its submit button reports the text as typed and goes back.
class WriteNameViewController : public ViewController {
    Q_OBJECT
public:
    explicit WriteNameViewController(QWidget *parent = nullptr);

    TextField *nameTF = nullptr;
    Button *submitButton = nullptr;
    // Not owned.
    WriteNameViewControllerDelegate *delegate = nullptr;

protected:
    void viewDidLoad() override;

private:
    void submit();
};
