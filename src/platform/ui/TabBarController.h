/*
 * Declares the tab bar pieces: TabBarButton paints one item's image and title, TabBar lays its
 * buttons out in equal columns and reports taps by position, and TabBarController keeps one
 * ViewController per tab, showing only the selected one above a bar that it can hide.
 */
#pragma once

#include "ui/ViewController.h"

#include <QAbstractButton>

// One item of the tab bar: image over title.
class TabBarButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TabBarButton(QWidget *parent = nullptr);
    void setItem(const TabBarItem &item);
    void setColors(const QColor &normal, const QColor &selected);
    void setTitleFont(const QFont &font);
    // Only a hint: TabBar sets each button's geometry itself.
    QSize sizeHint() const override { return {75, 49}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TabBarItem m_item;
    QColor m_normal = QColor(0x92, 0x92, 0x92);
    QColor m_selected = QColor(0x1C, 0x5D, 0x9F);
    QFont m_font;
};

class TabBar : public QWidget {
    Q_OBJECT
public:
    // Used both as the bar's fixed height and as the space the controller takes from its
    // children's height.
    static constexpr int kHeight = 49;
    explicit TabBar(QWidget *parent = nullptr);
    void setItems(const QList<TabBarItem> &items);
    void setSelectedIndex(int index);
    void setTintColors(const QColor &normal, const QColor &selected);
    void setBackgroundColor(const QColor &color);
    void setTitleFont(const QFont &font);
    // The returned buttons are deleted by the next setItems().
    QList<TabBarButton *> buttons() const { return m_buttons; }

Q_SIGNALS:
    void tapped(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Children of this bar, rebuilt whole by setItems().
    QList<TabBarButton *> m_buttons;
    QColor m_background = QColor(0xF7, 0xF7, 0xF7);
    // Copied into each new button; setTintColors() updates these and every existing button.
    QColor m_normal = QColor(0x92, 0x92, 0x92);
    QColor m_selected = QColor(0x1C, 0x5D, 0x9F);
    QFont m_font;
};

// The 49-point tab bar at the bottom over one screen per tab.
class TabBarController : public ViewController {
    Q_OBJECT
public:
    explicit TabBarController(QWidget *parent = nullptr);

    void setViewControllers(const QList<ViewController *> &controllers);
    QList<ViewController *> viewControllers() const;
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    ViewController *selectedViewController() const;
    TabBar *tabBar() const { return m_tabBar; }
    bool isTabBarHidden() const { return m_tabBarHidden; }
    void setTabBarHidden(bool hidden);
    // Refreshes the bar after a screen changed its tab item.
    void refreshItems();

    // Asked before a tap changes the tab; answering false keeps the current one.
    std::function<bool(ViewController *)> shouldSelect;

Q_SIGNALS:
    void didSelect(ViewController *controller);

protected:
    QList<ViewController *> appearanceChildren() const override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutChildren();

    TabBar *m_tabBar;
    // Guarded pointers, so a destroyed controller drops out of viewControllers() and the indices
    // after it shift down.
    QList<QPointer<ViewController>> m_controllers;
    // -1 means no tab is selected.
    int m_selected = -1;
    bool m_tabBarHidden = false;
};
