/*
 * Hosts one root controller, a stack of presented controllers and a list of overlays, all as
 * children sized to the window. restack() raises presented controllers in stack order and then
 * overlays, so overlays stay above every screen and the newest presented screen sits above the
 * older ones. Appearance transitions are sent only while the window is visible; showEvent later
 * delivers the first appearance to the top-level controller with m_opening set, so that page is
 * not reported to the input gate. Each live window is kept in a registry that instance() reads.
 */
#include "ui/Window.h"

#include "ui/FirstFrame.h"
#include "ui/InputGate.h"
#include "ui/NavigationController.h"
#include "ui/TabBarController.h"
#include "ui/ViewController.h"

#include <QResizeEvent>
#include <QScopedValueRollback>

namespace {
// What a screen shows first is built with it, whether the window is on screen yet or not; the other tabs wait.
void loadShown(ViewController *controller)
{
    // A null controller ends the walk, as does a tab bar with no selection or an empty navigation
    // stack.
    if (!controller)
        return;
    controller->loadViewIfNeeded();
    // Only the selected tab and the top of a navigation stack are loaded here; every other child
    // loads when it is first shown.
    if (auto *nav = qobject_cast<NavigationController *>(controller))
        loadShown(nav->topViewController());
    else if (auto *tabs = qobject_cast<TabBarController *>(controller))
        loadShown(tabs->selectedViewController());
}

QList<QPointer<Window>> &windows()
{
    // QPointer entries turn null when their window is destroyed; instance() prunes them before
    // reading.
    static QList<QPointer<Window>> list;
    return list;
}
} // namespace

Window::Window(QWidget *parent)
    : QWidget(parent)
    , m_inputGate(new InputGate(this))
{
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_StyledBackground, true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // Registration follows construction order, so instance() returns the most recently built
    // window still alive.
    windows().append(this);
}

Window::~Window()
{
    windows().removeAll(this);
}

Window *Window::instance()
{
    auto &list = windows();
    // Example: windows A then B are built and B is destroyed; the destructor has already dropped
    // B, the prune clears any nulls, and A is returned.
    list.removeAll(nullptr);
    return list.isEmpty() ? nullptr : list.last().data();
}

void Window::setRootViewController(ViewController *controller)
{
    ViewController *old = m_root;
    // Passing the current root returns early; going on would hand it to deleteLater below.
    if (old == controller)
        return;
    const bool visible = isVisible();
    // Order: the old root begins disappearing, the new one is loaded and begins appearing, then
    // the old ends and the new ends. A hidden window sends no transitions; showEvent sends the
    // first one.
    if (old && visible)
        old->beginAppearanceTransition(false, false);
    m_root = controller;
    if (controller) {
        controller->setParent(this);
        controller->setGeometry(rect());
        loadShown(controller);
        controller->show();
        if (visible)
            controller->beginAppearanceTransition(true, false);
    }
    if (old) {
        if (visible)
            old->endAppearanceTransition();
        old->hide();
        // m_root is a QPointer, so the deleted controller cannot linger as the root.
        old->deleteLater();
    }
    if (controller && visible)
        controller->endAppearanceTransition();
    // Puts presented screens and overlays back above the new root.
    restack();
}

ViewController *Window::topLevelController() const
{
    // Walks from the newest presented controller down, skipping entries whose controller was
    // deleted, and falls back to the root.
    for (int i = m_presented.size() - 1; i >= 0; --i)
        if (m_presented[i])
            return m_presented[i];
    return m_root;
}

ViewController *Window::visibleLeaf(ViewController *controller)
{
    while (controller) {
        // Example: a tab bar whose selected tab is a navigation controller with top X yields X. A
        // navigation controller's top is returned as is, without descending further.
        if (auto *tabs = qobject_cast<TabBarController *>(controller)) {
            ViewController *selected = tabs->selectedViewController();
            if (!selected)
                return tabs;
            controller = selected;
        } else if (auto *nav = qobject_cast<NavigationController *>(controller)) {
            ViewController *top = nav->topViewController();
            return top ? top : nav;
        } else {
            return controller;
        }
    }
    return nullptr;
}

ViewController *Window::topViewController() const
{
    return visibleLeaf(topLevelController());
}

void Window::pageCameIn()
{
    // True only during showEvent's opening transition, so the first page reaches the gate as no
    // arrival.
    if (!m_opening)
        m_inputGate->pageCameIn();
}

void Window::addOverlay(QWidget *overlay, bool fullWindow, std::optional<InputGate::Hold> hold)
{
    if (!overlay)
        return;
    overlay->setParent(this);
    // Removing from both lists before appending moves a re-added overlay to the top without
    // duplicates, and a re-add with fullWindow false stops it being resized.
    m_overlays.removeAll(overlay);
    m_fullWindowOverlays.removeAll(overlay);
    m_overlays.append(overlay);
    if (fullWindow) {
        m_fullWindowOverlays.append(overlay);
        overlay->setGeometry(rect());
    }
    overlay->show();
    restack();
    // The hold is registered after restack, when the overlay is already on top.
    if (hold)
        m_inputGate->hold(overlay, std::move(*hold));
}

void Window::removeOverlay(QWidget *overlay)
{
    m_overlays.removeAll(overlay);
    m_fullWindowOverlays.removeAll(overlay);
    // Only hides; deleting the overlay is left to whoever added it.
    if (overlay && overlay->parentWidget() == this)
        overlay->hide();
}

QList<QWidget *> Window::overlays() const
{
    QList<QWidget *> out;
    // Leaves out deleted overlays, ones moved to another parent, and hidden ones.
    for (const auto &o : m_overlays)
        if (o && o->parentWidget() == this && !o->isHidden())
            out << o;
    return out;
}

void Window::presentController(ViewController *controller, bool animated)
{
    // Read before the new controller is appended, so it is the screen being covered.
    ViewController *below = topLevelController();
    controller->setParent(this);
    controller->setGeometry(rect());
    loadShown(controller);
    if (below && isVisible())
        below->beginAppearanceTransition(false, animated);
    controller->show();
    m_presented.append(controller);
    restack();
    if (isVisible())
        controller->beginAppearanceTransition(true, animated);
    if (below && isVisible())
        below->endAppearanceTransition();
    if (isVisible())
        controller->endAppearanceTransition();
}

void Window::dismissController(ViewController *controller, bool animated, bool keepAlive)
{
    // Stale null entries go too, so below is the controller now on top, or the root.
    m_presented.removeAll(controller);
    m_presented.removeAll(nullptr);
    ViewController *below = topLevelController();
    if (isVisible()) {
        controller->beginAppearanceTransition(false, animated);
        if (below)
            below->beginAppearanceTransition(true, animated);
        controller->endAppearanceTransition();
        if (below)
            below->endAppearanceTransition();
    }
    controller->hide();
    // keepAlive leaves the hidden controller for its owner to present again.
    if (!keepAlive)
        controller->deleteLater();
}

QList<ViewController *> Window::presentedControllers() const
{
    QList<ViewController *> out;
    for (const auto &p : m_presented)
        if (p)
            out << p;
    return out;
}

void Window::restack()
{
    // Raising in list order leaves the last overlay highest of all.
    for (const auto &p : m_presented)
        if (p)
            p->raise();
    for (const auto &o : m_overlays)
        if (o && o->parentWidget() == this)
            o->raise();
}

void Window::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_root)
        m_root->setGeometry(rect());
    for (const auto &p : m_presented)
        if (p)
            p->setGeometry(rect());
    // Only full-window overlays follow the window size; the others keep their own geometry.
    for (const auto &o : m_fullWindowOverlays)
        if (o)
            o->setGeometry(rect());
}

void Window::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FirstFrame::windowShown(this);
    if (ViewController *top = topLevelController()) {
        // The page the window opens with came in over nothing a person could have pressed.
        const QScopedValueRollback opening(m_opening, true);
        top->beginAppearanceTransition(true, false);
        top->endAppearanceTransition();
    }
}
