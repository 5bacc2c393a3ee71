#pragma once

#include "ui/NavigationItem.h"
#include "ui/View.h"

#include <QPointer>
#include <functional>

class NavigationController;
class TabBarController;

struct TabBarItem {
    QString title;
    QString image;         // image name, unselected
    QString selectedImage; // image name, selected
};

// One screen. Its content is built once in viewDidLoad(), which runs on first appearance or
// on loadViewIfNeeded(). Containers make the appearance calls in the order UIKit makes them.
class ViewController : public View {
    Q_OBJECT
public:
    explicit ViewController(QWidget *parent = nullptr);
    ~ViewController() override;

    void loadViewIfNeeded();
    bool isViewLoaded() const { return m_loaded; }

    QString title() const { return m_navigationItem->title(); }
    void setTitle(const QString &title);
    NavigationItem *navigationItem() const { return m_navigationItem; }
    TabBarItem &tabBarItem() { return m_tabBarItem; }
    const TabBarItem &tabBarItem() const { return m_tabBarItem; }
    // The tab bar is hidden as this screen is about to appear and shown again as it is about to disappear.
    // The bar stays as the last screen left it: a screen that does something else says so in its own steps.
    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBar; }
    void setHidesBottomBarWhenPushed(bool hides) { m_hidesBottomBar = hides; }

    // The nearest containers above this screen.
    NavigationController *navigationController() const;
    TabBarController *tabBarController() const;
    ViewController *parentViewController() const;

    // Full-window presentation over everything but the overlays (toasts, alerts, HUDs).
    void presentViewController(ViewController *controller, bool animated, std::function<void()> completion = {});
    // Dismisses what this screen presented or, when it presents nothing, this screen itself.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    ViewController *presentedViewController() const { return m_presented; }
    ViewController *presentingViewController() const { return m_presenting; }

    // Appearance state, driven by containers and the window.
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    Appearance appearance() const { return m_appearance; }
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

Q_SIGNALS:
    void viewLoaded();

protected:
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated); }
    // The children that appear and disappear with this controller (containers override).
    virtual QList<ViewController *> appearanceChildren() const { return {}; }

    void showEvent(QShowEvent *event) override;

private:
    friend class Window;
    NavigationItem *m_navigationItem;
    TabBarItem m_tabBarItem;
    bool m_loaded = false;
    bool m_hidesBottomBar = false;
    bool m_lastAnimated = false;
    Appearance m_appearance = Appearance::Disappeared;
    QPointer<ViewController> m_presented;
    QPointer<ViewController> m_presenting;
};
