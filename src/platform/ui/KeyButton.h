#pragma once

#include <QAbstractButton>

// A button the keyboard can answer: Space or Return clicks it once per press (a held key's repeats do not), and
// the one with the keyboard is tinted, so a person sees what a key would answer. It takes the keyboard only from
// a person: when Qt hands the keyboard on because the focused widget was hidden or disabled (a page pushed over
// a field being edited), it gives it up again.
class KeyButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit KeyButton(QWidget *parent = nullptr);

protected:
    // Laid over a button while it has the keyboard.
    static QColor focusTint();

    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    static void focusMoved(QWidget *old, QWidget *now);

    Qt::FocusReason m_focusReason = Qt::OtherFocusReason;
};
