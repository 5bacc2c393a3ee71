/*
 * Builds a bottom tab bar and the controller that switches between one ViewController per tab.
 * TabBar owns a row of TabBarButtons rebuilt on every setItems() and reports taps by position.
 * TabBarController maps that position into viewControllers(), asks shouldSelect, and calls
 * setSelectedIndex(), which shows only the chosen child, hides the last one, and keeps the bar's
 * checked button in step. Appearance transitions reach only the selected child, and only while
 * this controller has appeared or is appearing.
 */
#include "ui/TabBarController.h"

#include "ui/Font.h"
#include "ui/Images.h"

#include <QPainter>

TabBarButton::TabBarButton(QWidget *parent)
    : QAbstractButton(parent)
    , m_font(Font::system(10))
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // A tab never takes the keyboard. Holding it, it would pass it on when a pushed page hides the bar: Qt gives
    // the focus to the next field of the new page, selecting its text.
    setFocusPolicy(Qt::NoFocus);
}

void TabBarButton::setItem(const TabBarItem &item)
{
    m_item = item;
    setText(item.title);
    update();
}

void TabBarButton::setColors(const QColor &normal, const QColor &selected)
{
    m_normal = normal;
    m_selected = selected;
    update();
}

void TabBarButton::setTitleFont(const QFont &font)
{
    m_font = font;
    update();
}

void TabBarButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool on = isChecked();
    // With no selected image, the selected tab uses the normal image.
    const QString imageName = on && !m_item.selectedImage.isEmpty() ? m_item.selectedImage : m_item.image;
    const QSize iconSize(26, 26);
    const QPixmap icon = Images::named(imageName, iconSize, devicePixelRatioF());
    // A missing image leaves the icon area blank; the title is still drawn.
    if (!icon.isNull())
        p.drawPixmap(QPoint((width() - iconSize.width()) / 2, 4), icon);
    p.setPen(on ? m_selected : m_normal);
    p.setFont(m_font);
    // The title band runs from y 31 to 48, under the 26-point icon that starts at y 4.
    p.drawText(QRect(0, 31, width(), 17), Qt::AlignHCenter | Qt::AlignVCenter, m_item.title);
}

TabBar::TabBar(QWidget *parent)
    : QWidget(parent)
    , m_font(Font::system(10))
{
    setFixedHeight(kHeight);
}

void TabBar::setItems(const QList<TabBarItem> &items)
{
    // Every rebuild starts with all buttons unchecked, so callers must restore the selection, as
    // refreshItems() does.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new TabBarButton(this);
        button->setItem(items[i]);
        button->setColors(m_normal, m_selected);
        button->setTitleFont(m_font);
        // The index is captured by value, so tapped() reports the item's position in the list
        // given here.
        connect(button, &TabBarButton::clicked, this, [this, i]() { Q_EMIT tapped(i); });
        button->show();
        m_buttons << button;
    }
    // Lays out the new buttons at once; resizeEvent() does not read its event, so null is
    // accepted.
    resizeEvent(nullptr);
}

void TabBar::setSelectedIndex(int index)
{
    // An index out of range, such as -1, leaves every button unchecked.
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setChecked(i == index);
}

void TabBar::setTintColors(const QColor &normal, const QColor &selected)
{
    m_normal = normal;
    m_selected = selected;
    for (TabBarButton *b : m_buttons)
        b->setColors(normal, selected);
}

void TabBar::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void TabBar::setTitleFont(const QFont &font)
{
    m_font = font;
    for (TabBarButton *b : m_buttons)
        b->setTitleFont(font);
}

void TabBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_background);
    p.setPen(QColor(0xB2, 0xB2, 0xB2));
    p.drawLine(0, 0, width(), 0);
}

void TabBar::resizeEvent(QResizeEvent *)
{
    if (m_buttons.isEmpty())
        return;
    // Integer division leaves the remainder to the last button: 320 wide with 3 buttons gives 106,
    // 106 and 108.
    const int w = width() / m_buttons.size();
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setGeometry(i * w, 0, i == m_buttons.size() - 1 ? width() - i * w : w, height());
}

TabBarController::TabBarController(QWidget *parent)
    : ViewController(parent)
    , m_tabBar(new TabBar(this))
{
    connect(m_tabBar, &TabBar::tapped, this, [this](int index) {
        ViewController *target = viewControllers().value(index);
        if (!target)
            return;
        // A click has already toggled the checkable button, so on refusal the bar is put back to
        // the current tab.
        if (shouldSelect && !shouldSelect(target)) {
            m_tabBar->setSelectedIndex(m_selected);
            return;
        }
        setSelectedIndex(index);
        // didSelect is emitted even when the tapped tab was already selected, since
        // setSelectedIndex() then only resyncs the bar.
        Q_EMIT didSelect(target);
    });
}

void TabBarController::setViewControllers(const QList<ViewController *> &controllers)
{
    // Controllers left out of the new list are deleted later; those kept are reparented below like
    // the rest.
    for (ViewController *old : viewControllers())
        if (!controllers.contains(old))
            old->deleteLater();
    m_controllers.clear();
    QList<TabBarItem> items;
    for (ViewController *c : controllers) {
        c->setParent(this);
        // Every child starts hidden; setSelectedIndex() shows only the chosen one.
        c->hide();
        m_controllers << c;
        items << c->tabBarItem();
    }
    m_tabBar->setItems(items);
    // Resetting to -1 keeps setSelectedIndex(0) from being skipped as a repeat of the old index;
    // an empty list passes -1, which only clears the bar.
    m_selected = -1;
    setSelectedIndex(controllers.isEmpty() ? -1 : 0);
}

QList<ViewController *> TabBarController::viewControllers() const
{
    QList<ViewController *> out;
    // Entries are QPointers, so destroyed controllers become null and are dropped here.
    for (const auto &c : m_controllers)
        if (c)
            out << c;
    return out;
}

void TabBarController::refreshItems()
{
    QList<TabBarItem> items;
    for (ViewController *c : viewControllers())
        items << c->tabBarItem();
    m_tabBar->setItems(items);
    // setItems() rebuilt the buttons unchecked, so the current selection is checked again.
    m_tabBar->setSelectedIndex(m_selected);
}

ViewController *TabBarController::selectedViewController() const
{
    return viewControllers().value(m_selected);
}

void TabBarController::setSelectedIndex(int index)
{
    const auto list = viewControllers();
    // An invalid or repeated index changes nothing but resyncs the bar, undoing the toggle a click
    // made.
    if (index < 0 || index >= list.size() || index == m_selected) {
        m_tabBar->setSelectedIndex(m_selected);
        return;
    }
    ViewController *from = selectedViewController();
    ViewController *to = list[index];
    // Appearance callbacks are forwarded only when this controller is on screen or coming on.
    const bool appeared = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
    m_selected = index;
    // The child's view is loaded before the transition begins and before it is laid out and shown.
    to->loadViewIfNeeded();
    if (appeared && from)
        from->beginAppearanceTransition(false, false);
    if (appeared)
        to->beginAppearanceTransition(true, false);
    layoutChildren();
    to->show();
    if (from)
        from->hide();
    m_tabBar->setSelectedIndex(index);
    // Raised so the newly shown child does not cover the bar.
    m_tabBar->raise();
    if (appeared && from)
        from->endAppearanceTransition();
    if (appeared)
        to->endAppearanceTransition();
}

void TabBarController::setTabBarHidden(bool hidden)
{
    if (m_tabBarHidden == hidden)
        return;
    m_tabBarHidden = hidden;
    layoutChildren();
}

void TabBarController::layoutChildren()
{
    const int barHeight = m_tabBarHidden ? 0 : TabBar::kHeight;
    // The bar keeps its place at the bottom even when hidden; only the children grow, e.g. height
    // 568 gives children 519, or 568 with the bar hidden.
    m_tabBar->setGeometry(0, height() - TabBar::kHeight, width(), TabBar::kHeight);
    m_tabBar->setVisible(!m_tabBarHidden);
    m_tabBar->raise();
    for (ViewController *c : viewControllers())
        c->setGeometry(0, 0, width(), height() - barHeight);
}

QList<ViewController *> TabBarController::appearanceChildren() const
{
    ViewController *selected = selectedViewController();
    // Only the selected tab receives appearance events forwarded from this controller.
    return selected ? QList<ViewController *>{selected} : QList<ViewController *>{};
}

void TabBarController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    layoutChildren();
}
