/*
 * Implements a stack of screens under a bar. NavigationController keeps its screens in m_stack;
 * push, the pop calls and setViewControllers change the stack and usually end in transition.
 * transition runs the appearance calls, sizes screens to contentRect, shows the new top, hides the
 * old one, deletes removed screens and emits stackChanged. refreshBar rebuilds the back button and
 * hands the top screen's NavigationItem to NavigationBar::showItem. layoutItems then places the
 * left item from the left edge, the right items from the right edge, and the title centred between
 * them.
 */
#include "ui/NavigationController.h"

#include "ui/Font.h"

#include <QPainter>

NavigationBar::NavigationBar(QWidget *parent)
    : QWidget(parent)
    , m_titleLabel(new QLabel(this))
{
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setFont(Font::boldSystem(17));
    m_titleLabel->setObjectName(QStringLiteral("navigationTitle"));
    setFixedHeight(kHeight);
}

void NavigationBar::setBarTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

void NavigationBar::setTitleColor(const QColor &color)
{
    // Set through the palette's WindowText role, which QLabel uses for its text.
    QPalette pal = m_titleLabel->palette();
    pal.setColor(QPalette::WindowText, color);
    m_titleLabel->setPalette(pal);
}

void NavigationBar::setTitleFont(const QFont &font)
{
    m_titleLabel->setFont(font);
}

QString NavigationBar::titleText() const
{
    // Reports the label's text while the label shows, or when there is no item or no title view;
    // when a title view stands in, the result is empty.
    return m_titleLabel->isVisible() || !m_item || !m_item->titleView() ? m_titleLabel->text() : QString();
}

void NavigationBar::showItem(NavigationItem *item, QWidget *back)
{
    // Widgets placed for the previous item are hidden, except the shared title label, which
    // layoutItems shows or hides itself; entries for deleted widgets are null and skipped.
    for (const auto &w : m_shown)
        if (w && w != m_titleLabel)
            w->hide();
    m_shown.clear();
    m_item = item;
    m_back = back;
    layoutItems();
}

void NavigationBar::layoutItems()
{
    // Items sit in the 44 points below the 20-point status strip, 8 points in from each side and 8
    // points apart.
    const int barTop = kStatusHeight;
    const int barHeight = kHeight - kStatusHeight;
    int leftEdge = 8;
    int rightEdge = width() - 8;
    auto place = [&](QWidget *w, bool left) {
        if (!w)
            return;
        w->setParent(this);
        // A widget with no size yet takes its size hint; its height is capped at the item area and
        // it is centred vertically in it.
        QSize s = w->size().isEmpty() ? w->sizeHint() : w->size();
        s.setHeight(qMin(s.height(), barHeight));
        if (left) {
            w->setGeometry(leftEdge, barTop + (barHeight - s.height()) / 2, s.width(), s.height());
            leftEdge += s.width() + 8;
        } else {
            w->setGeometry(rightEdge - s.width(), barTop + (barHeight - s.height()) / 2, s.width(), s.height());
            rightEdge -= s.width() + 8;
        }
        w->show();
        w->raise();
        m_shown << w;
    };
    QWidget *left = m_item ? m_item->leftBarButtonItem() : nullptr;
    // The back widget is used only when the item sets no left item and does not hide the back
    // button.
    if (!left && m_item && !m_item->hidesBackButton())
        left = m_back;
    place(left, true);
    if (m_item) {
        // Right items go in list order from the right edge inward, so the first one is outermost.
        for (QWidget *r : m_item->rightBarButtonItems())
            place(r, false);
    }
    // Equal margins on both sides, as wide as the larger side, keep the title centred on the bar.
    // Example: width 375, left items ending at 60, right items starting at 300 give side 75 and a
    // 225-wide title.
    const int side = qMax(leftEdge, width() - rightEdge);
    const QRect titleRect(side, barTop, qMax(0, width() - 2 * side), barHeight);
    QWidget *titleView = m_item ? m_item->titleView() : nullptr;
    if (titleView) {
        // A title view replaces the label; the label is hidden and is not put in m_shown.
        m_titleLabel->hide();
        titleView->setParent(this);
        QSize s = titleView->size().isEmpty() ? titleView->sizeHint() : titleView->size();
        // boundedTo keeps the title view inside the same centred area the label would use.
        s = s.boundedTo(QSize(width() - 2 * side, barHeight));
        titleView->setGeometry((width() - s.width()) / 2, barTop + (barHeight - s.height()) / 2, s.width(), s.height());
        titleView->show();
        m_shown << titleView;
    } else {
        m_titleLabel->setText(m_item ? m_item->title() : QString());
        m_titleLabel->setGeometry(titleRect);
        m_titleLabel->show();
    }
}

void NavigationBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_tint);
}

void NavigationBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutItems();
}

NavigationController::NavigationController(ViewController *root, QWidget *parent)
    : ViewController(parent)
    , m_bar(new NavigationBar(this))
{
    m_bar->setGeometry(0, 0, width(), NavigationBar::kHeight);
    if (root)
        setViewControllers({root});
}

QList<ViewController *> NavigationController::viewControllers() const
{
    QList<ViewController *> out;
    // m_stack holds QPointers, so screens already destroyed are left out.
    for (const auto &c : m_stack)
        if (c)
            out << c;
    return out;
}

ViewController *NavigationController::topViewController() const
{
    const auto list = viewControllers();
    return list.isEmpty() ? nullptr : list.last();
}

QRect NavigationController::contentRect() const
{
    // A hidden bar gives screens the whole height.
    const int top = m_barHidden ? 0 : NavigationBar::kHeight;
    return QRect(0, top, width(), qMax(0, height() - top));
}

void NavigationController::adopt(ViewController *controller)
{
    controller->setParent(this);
    controller->setGeometry(contentRect());
    // Removes an earlier connection from this controller first, so adopting a screen again, as
    // setViewControllers does for kept screens, still refreshes the bar only once per change.
    disconnect(controller->navigationItem(), &NavigationItem::changed, this, nullptr);
    connect(controller->navigationItem(), &NavigationItem::changed, this, [this, controller]() {
        // Item changes matter only while their screen is on top.
        if (controller == topViewController())
            refreshBar();
    });
}

void NavigationController::pushViewController(ViewController *controller, bool animated)
{
    // Null or a screen already on the stack is ignored.
    if (!controller || viewControllers().contains(controller))
        return;
    ViewController *from = topViewController();
    adopt(controller);
    m_stack.append(controller);
    transition(from, controller, animated, {});
}

ViewController *NavigationController::popViewController(bool animated)
{
    const auto list = viewControllers();
    if (list.size() < 2)
        return nullptr;
    // Pops exactly the top screen by popping to the one below; value(0) returns null when nothing
    // was removed.
    return popToViewController(list.at(list.size() - 2), animated).value(0);
}

QList<ViewController *> NavigationController::popToRootViewController(bool animated)
{
    const auto list = viewControllers();
    if (list.isEmpty())
        return {};
    return popToViewController(list.first(), animated);
}

QList<ViewController *> NavigationController::popToViewController(ViewController *controller, bool animated)
{
    const auto list = viewControllers();
    const int index = list.indexOf(controller);
    // An unknown controller, or one already on top, removes nothing.
    if (index < 0 || index == list.size() - 1)
        return {};
    ViewController *from = list.last();
    // Everything above controller, bottom to top. Example: for stack A B C D, popping to B removes
    // and returns C and D, and transition hides D and shows B.
    const QList<ViewController *> removed = list.mid(index + 1);
    m_stack.clear();
    for (ViewController *c : list.mid(0, index + 1))
        m_stack << c;
    transition(from, controller, animated, removed);
    return removed;
}

void NavigationController::setViewControllers(const QList<ViewController *> &controllers, bool animated)
{
    const auto old = viewControllers();
    ViewController *from = old.isEmpty() ? nullptr : old.last();
    QList<ViewController *> removed;
    for (ViewController *c : old)
        if (!controllers.contains(c))
            removed << c;
    m_stack.clear();
    for (ViewController *c : controllers) {
        adopt(c);
        m_stack << c;
    }
    ViewController *to = topViewController();
    // With the same top screen there is no transition and no appearance call, and stackChanged is
    // not emitted, but removed screens are still hidden and deleted and the bar is redone.
    if (from == to) {
        for (ViewController *c : removed) {
            c->hide();
            c->deleteLater();
        }
        refreshBar();
        return;
    }
    transition(from, to, animated, removed);
}

void NavigationController::transition(ViewController *from, ViewController *to, bool animated,
                                      const QList<ViewController *> &removed)
{
    // Appearance calls are made only while this controller itself is on screen or coming onto it.
    const bool appeared = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
    // The root of a stack made on its own (a tab's, before the tab bar holds it) is built when it first shows.
    if (to && (appeared || parentWidget()))
        to->loadViewIfNeeded();
    if (appeared && from)
        from->beginAppearanceTransition(false, animated);
    if (appeared && to)
        to->beginAppearanceTransition(true, animated);
    // Every screen on the stack is sized to the current contentRect.
    for (ViewController *c : viewControllers())
        c->setGeometry(contentRect());
    if (to) {
        to->show();
        to->raise();
    }
    // Raised after the new top so the bar stays above the screens.
    m_bar->raise();
    refreshBar();
    // from is hidden only after to is shown; the old top gets its end call before the new top
    // does.
    if (from && from != to)
        from->hide();
    if (appeared && from)
        from->endAppearanceTransition();
    if (appeared && to)
        to->endAppearanceTransition();
    // deleteLater defers deletion until control returns to the event loop.
    for (ViewController *c : removed) {
        c->hide();
        c->deleteLater();
    }
    Q_EMIT stackChanged();
}

QWidget *NavigationController::makeBackButton(ViewController *)
{
    // A titled button whose click pops the top screen with animation.
    return BarButton::withTitle(QStringLiteral("返回"), [this]() { popViewController(true); });
}

void NavigationController::refreshBar()
{
    ViewController *top = topViewController();
    // The previous back button is dropped on every refresh; a new one is made only when more than
    // one screen is stacked and the top has no left item.
    if (m_backButton)
        m_backButton->deleteLater();
    m_backButton = nullptr;
    if (top && viewControllers().size() > 1 && !top->navigationItem()->leftBarButtonItem())
        m_backButton = makeBackButton(top);
    m_bar->showItem(top ? top->navigationItem() : nullptr, m_backButton);
    m_bar->setVisible(!m_barHidden);
    m_bar->raise();
}

void NavigationController::setNavigationBarHidden(bool hidden, bool)
{
    // Only the hidden flag is used; nothing happens when it is unchanged.
    if (m_barHidden == hidden)
        return;
    m_barHidden = hidden;
    for (ViewController *c : viewControllers())
        c->setGeometry(contentRect());
    refreshBar();
}

QList<ViewController *> NavigationController::appearanceChildren() const
{
    ViewController *top = topViewController();
    // Only the top screen is reported as the child whose appearance follows this controller's.
    return top ? QList<ViewController *>{top} : QList<ViewController *>{};
}

void NavigationController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    // Keeps the bar at the full width after a resize.
    m_bar->setGeometry(0, 0, width(), NavigationBar::kHeight);
    for (ViewController *c : viewControllers())
        c->setGeometry(contentRect());
}
