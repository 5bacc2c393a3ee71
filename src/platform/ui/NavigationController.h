#pragma once

#include "ui/ViewController.h"

#include <QLabel>

// The 64-point bar (a 20-point status strip and 44 for the items) over a stack of screens.
class NavigationBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 64;
    static constexpr int kStatusHeight = 20;

    explicit NavigationBar(QWidget *parent = nullptr);

    void setBarTintColor(const QColor &color);
    QColor barTintColor() const { return m_tint; }
    void setTitleColor(const QColor &color);
    void setTitleFont(const QFont &font);
    QLabel *titleLabel() const { return m_titleLabel; }

    // Shows the items of one screen; back is shown on the left when the screen has no left item.
    void showItem(NavigationItem *item, QWidget *back);
    QString titleText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutItems();

    QColor m_tint = QColor(0xF7, 0xF7, 0xF7);
    QLabel *m_titleLabel;
    QPointer<NavigationItem> m_item;
    QPointer<QWidget> m_back;
    QList<QPointer<QWidget>> m_shown;
};

class NavigationController : public ViewController {
    Q_OBJECT
public:
    explicit NavigationController(ViewController *root = nullptr, QWidget *parent = nullptr);

    void pushViewController(ViewController *controller, bool animated);
    // Popped screens are deleted. Popping the root does nothing.
    ViewController *popViewController(bool animated);
    QList<ViewController *> popToRootViewController(bool animated);
    QList<ViewController *> popToViewController(ViewController *controller, bool animated);
    void setViewControllers(const QList<ViewController *> &controllers, bool animated = false);
    QList<ViewController *> viewControllers() const;
    ViewController *topViewController() const;

    NavigationBar *navigationBar() const { return m_bar; }
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    // The geometry a screen on this stack gets.
    QRect contentRect() const;

Q_SIGNALS:
    void stackChanged();

protected:
    // The back item for a pushed screen that has no left item of its own; nullptr shows none.
    virtual QWidget *makeBackButton(ViewController *forController);

    QList<ViewController *> appearanceChildren() const override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void transition(ViewController *from, ViewController *to, bool animated, const QList<ViewController *> &removed);
    void refreshBar();
    void adopt(ViewController *controller);

    NavigationBar *m_bar;
    QList<QPointer<ViewController>> m_stack;
    QPointer<QWidget> m_backButton;
    bool m_barHidden = false;
};
