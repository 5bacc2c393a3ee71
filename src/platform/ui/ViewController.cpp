/*
 * Handles a screen's lifecycle. Content loads once, containers are found by walking up the parent
 * widgets, and presentation pairs a presenter with the screen it presents through the Window.
 * Appearance moves a four-state machine and passes each transition on to appearanceChildren. Each
 * begin must be followed by one end, and an end with no transition under way does nothing.
 */
#include "ui/ViewController.h"

#include "ui/NavigationController.h"
#include "ui/TabBarController.h"
#include "ui/Window.h"

ViewController::ViewController(QWidget *parent)
    : View(parent)
    , m_navigationItem(new NavigationItem(this))
{
    setAttribute(Qt::WA_StyledBackground, false);
}

ViewController::~ViewController() = default;

void ViewController::loadViewIfNeeded()
{
    if (m_loaded)
        return;
    // The flag is set before viewDidLoad runs, so a show or loadViewIfNeeded called from inside it
    // does not load a second time.
    m_loaded = true;
    viewDidLoad();
    Q_EMIT viewLoaded();
}

void ViewController::setTitle(const QString &title)
{
    m_navigationItem->setTitle(title);
    // The tab title follows the title only until it has one of its own.
    if (m_tabBarItem.title.isEmpty())
        m_tabBarItem.title = title;
}

template <typename T>
static T *findAncestor(const QWidget *from)
{
    // The walk starts at the parent, so a controller is never its own ancestor;
    // navigationController checks itself first for that reason.
    for (QWidget *w = from ? from->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *t = qobject_cast<T *>(w))
            return t;
    }
    return nullptr;
}

NavigationController *ViewController::navigationController() const
{
    if (auto *self = qobject_cast<NavigationController *>(const_cast<ViewController *>(this)))
        return self;
    return findAncestor<NavigationController>(this);
}

TabBarController *ViewController::tabBarController() const
{
    return findAncestor<TabBarController>(this);
}

ViewController *ViewController::parentViewController() const
{
    return findAncestor<ViewController>(this);
}

void ViewController::presentViewController(ViewController *controller, bool animated, std::function<void()> completion)
{
    if (!controller)
        return;
    Window *window = Window::instance();
    // Only one screen is presented at a time: a second present is ignored while the first is up.
    // The completion runs as soon as the window's call returns.
    if (!window || m_presented)
        return;
    m_presented = controller;
    controller->m_presenting = this;
    window->presentController(controller, animated);
    if (completion)
        completion();
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion)
{
    // If A presented B, A.dismiss and B.dismiss both pick B as the target and A as its presenter.
    ViewController *target = m_presented ? m_presented.data() : this;
    ViewController *presenter = target->m_presenting;
    if (!presenter)
        return;
    // Dismissing also takes down whatever the presented screen presented in turn.
    if (target->m_presented)
        target->dismissViewController(false);
    // Both sides of the pair are cleared before the window takes the screen down, so neither
    // points at the other afterwards.
    presenter->m_presented = nullptr;
    target->m_presenting = nullptr;
    if (Window *window = Window::instance())
        window->dismissController(target, animated);
    if (completion)
        completion();
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    // Kept for the did-callbacks that endAppearanceTransition makes.
    m_lastAnimated = animated;
    if (appearing) {
        // A repeated begin in the same direction returns before the loop, so the children are not
        // told again either.
        if (m_appearance == Appearance::Appeared || m_appearance == Appearance::Appearing)
            return;
        loadViewIfNeeded();
        m_appearance = Appearance::Appearing;
        // window() is the top-level widget; the cast gives null when the screen is not shown in a
        // Window.
        if (auto *shownIn = qobject_cast<Window *>(window()))
            shownIn->pageCameIn();
        if (m_hidesBottomBar)
            if (TabBarController *tabs = tabBarController())
                tabs->setTabBarHidden(true);
        viewWillAppear(animated);
    } else {
        if (m_appearance == Appearance::Disappeared || m_appearance == Appearance::Disappearing)
            return;
        m_appearance = Appearance::Disappearing;
        if (m_hidesBottomBar)
            if (TabBarController *tabs = tabBarController())
                tabs->setTabBarHidden(false);
        viewWillDisappear(animated);
    }
    // Children begin after this controller's own will-callback, so the parent is always told
    // first.
    for (ViewController *child : appearanceChildren())
        child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition()
{
    // Only a transitional state moves on; a settled one returns without calling anything or
    // telling the children.
    if (m_appearance == Appearance::Appearing) {
        m_appearance = Appearance::Appeared;
        viewDidAppear(m_lastAnimated);
    } else if (m_appearance == Appearance::Disappearing) {
        m_appearance = Appearance::Disappeared;
        viewDidDisappear(m_lastAnimated);
    } else {
        return;
    }
    for (ViewController *child : appearanceChildren())
        child->endAppearanceTransition();
}

void ViewController::showEvent(QShowEvent *event)
{
    // Loaded before the base show, so the content exists when the screen is first drawn.
    loadViewIfNeeded();
    View::showEvent(event);
}
