#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QLabel;
class ScrollView;

// What AlertView and ActionSheet share: a dimmed full-window overlay that takes every touch,
// white cards with buttons reported by index, and closing itself after a tap. Title and message scroll
// inside the card when they are taller than the window leaves them, so the buttons always stay on screen.
class ButtonOverlay : public QWidget {
    Q_OBJECT
public:
    // Title and message show at most this many characters; the rest would only cost time to lay out.
    static constexpr int kMaxTextLength = 1000;
    // The card keeps this far from the window's edges.
    static constexpr int kScreenMargin = 20;

    ~ButtonOverlay() override;

    // Runs with the tapped button's index before the overlay goes away.
    std::function<void(int)> clickedHandler;

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    // The button titles in index order.
    QStringList buttonTitles() const { return m_buttonTitles; }
    int numberOfButtons() const { return int(m_buttonTitles.size()); }
    QString buttonTitleAtIndex(int index) const { return m_buttonTitles.value(index); }
    int cancelButtonIndex() const { return m_cancelIndex; }
    // The button widget of an index, or nullptr.
    QAbstractButton *buttonAtIndex(int index) const;
    // True from a dismissal until the overlay is gone.
    bool isClosing() const { return m_closing; }

    // Puts the overlay on top of the window's overlays; several may stand at once.
    void show();
    // Closes without running the handler.
    void dismissWithClickedButtonIndex(int index, bool animated);

Q_SIGNALS:
    void clicked(int index);
    void dismissed(int index);

protected:
    // Titles come in index order; cancelIndex and destructiveIndex are -1 when absent.
    ButtonOverlay(const QString &title, const QString &message, const QStringList &buttonTitles, int cancelIndex,
        int destructiveIndex);

    // Places the labels and buttons and fills cards and separators; the overlay's size is set.
    virtual void layoutContent() = 0;

    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *messageLabel() const { return m_messageLabel; }
    // The title above the message, both width wide: their height, 0 when both are empty.
    int textHeightForWidth(int width) const;
    // Puts title and message into area; what does not fit scrolls inside it.
    void placeTexts(const QRect &area);
    ScrollView *textArea() const { return m_textArea; }
    QList<QAbstractButton *> buttons() const { return m_buttons; }
    int destructiveButtonIndex() const { return m_destructiveIndex; }
    void setCards(const QList<QRect> &cards, int radius);
    void setSeparators(const QList<QLine> &lines);
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Title above message from the top of the text area; with place, the labels are moved there too.
    int stackTexts(int width, bool place) const;
    void buttonTapped(int index);
    void finish(int index);

    QString m_title;
    QString m_message;
    QStringList m_buttonTitles;
    int m_cancelIndex;
    int m_destructiveIndex;
    ScrollView *m_textArea;
    QLabel *m_titleLabel;
    QLabel *m_messageLabel;
    QList<QAbstractButton *> m_buttons;
    QList<QRect> m_cards;
    QList<QLine> m_separators;
    int m_cardRadius = 13;
    bool m_closing = false;
    bool m_shown = false;
};
