#pragma once

#include "app/RequestInFlight.h"
#include "foundation/Scheduler.h"
#include "ui/ViewController.h"

class Button;
class TextField;

// Binding a charging card to the account with its number and password.
class NewCards : public ViewController {
    Q_OBJECT
public:
    explicit NewCards(QWidget *parent = nullptr);

    TextField *CardsNumber = nullptr;
    TextField *CardsPassWord = nullptr;
    Button *ClickBinDing = nullptr;

    void textFieldDidChange();
    void starButtonClicked();
    void NewBinding();

    // The field's text after typing replacement at its end: a "-" goes in before the last character when the
    // text is at least 4 long and its length a multiple of 5, so digits fall into groups of four.
    static QString grouped(const QString &current, const QString &replacement);

protected:
    void viewDidLoad() override;

private:
    Scheduler::TimerId m_pending = 0;
    RequestInFlight m_request;
};
