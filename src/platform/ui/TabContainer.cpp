/*
 * Shows one of several ViewController pages under a horizontal strip of title buttons inside a
 * scroll area, with a line under the current title. addPage() creates the page's button, loads the
 * page, and makes the first page current; setCurrentIndex() then forwards appearance transitions,
 * swaps the visible page, checks the matching button, moves the line and scrolls the title into
 * view. layoutAll() and layoutBar() recompute every geometry and are rerun after any size or font
 * change. The line is animated through Animations, and m_indicatorAnimation records whether a move
 * is running so layout does not fight it.
 */
#include "ui/TabContainer.h"

#include "ui/Animations.h"
#include "ui/Button.h"
#include "ui/Font.h"

#include <QFontMetrics>
#include <QScrollArea>
#include <QScrollBar>

namespace {
constexpr int kTitlePadding = 15;
constexpr int kIndicatorHeight = 2;
constexpr int kIndicatorMs = 250;
} // namespace

TabContainer::TabContainer(QWidget *parent)
    : ViewController(parent)
    , m_bar(new QScrollArea(this))
    , m_strip(new View)
    , m_indicator(new View(m_strip))
    , m_separator(new View(this))
    , m_font(Font::system(15))
{
    m_bar->setFrameShape(QFrame::NoFrame);
    m_bar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_bar->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without resizing, the strip keeps the width layoutBar() gives it and can scroll past the
    // view.
    m_bar->setWidgetResizable(false);
    m_bar->setWidget(m_strip);
    m_strip->setBackgroundColor(Qt::white);
    // The line is a child of the strip, so it scrolls with the titles.
    m_indicator->setBackgroundColor(m_selected);
    m_separator->setBackgroundColor(QColor(0xE5, 0xE5, 0xE5));
}

ViewController *TabContainer::page(int index) const
{
    // A destroyed page also yields null, since the QPointer is cleared.
    return index >= 0 && index < m_pages.size() ? m_pages[index].data() : nullptr;
}

int TabContainer::addPage(const QString &title, ViewController *page)
{
    const int index = int(m_pages.size());
    page->setParent(this);
    page->hide();
    m_pages.append(page);

    auto *button = new Button(title, m_strip);
    button->setTitleFont(m_font);
    button->setTitleColor(m_normal);
    button->setTitleColor(m_selected, Button::State::Selected);
    button->show();
    // The index is looked up at click time rather than captured.
    connect(button, &Button::clicked, this, [this, button]() { setCurrentIndex(int(m_buttons.indexOf(button))); });
    m_buttons.append(button);

    // Loaded now rather than when first shown, so viewDidLoad runs at add time.
    page->loadViewIfNeeded();
    layoutAll();
    if (m_current < 0)
        setCurrentIndex(index);
    return index;
}

void TabContainer::setCurrentIndex(int index)
{
    ViewController *to = page(index);
    // Selecting the current page again does nothing and emits no currentChanged.
    if (!to || index == m_current)
        return;
    ViewController *from = currentPage();
    const bool appeared = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
    // The first selection places the line without animating it from its empty starting rectangle.
    const bool first = m_current < 0;
    m_current = index;
    if (appeared && from)
        from->beginAppearanceTransition(false, false);
    if (appeared)
        to->beginAppearanceTransition(true, false);
    layoutAll();
    to->show();
    // The old page is hidden after the new one is shown and laid out.
    if (from)
        from->hide();
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setSelected(i == index);
    moveIndicator(!first);
    scrollToTitle(index);
    if (appeared && from)
        from->endAppearanceTransition();
    if (appeared)
        to->endAppearanceTransition();
    Q_EMIT currentChanged(index);
}

void TabContainer::setTitleColors(const QColor &normal, const QColor &selected)
{
    m_normal = normal;
    m_selected = selected;
    for (Button *b : m_buttons) {
        b->setTitleColor(normal);
        b->setTitleColor(selected, Button::State::Selected);
    }
}

void TabContainer::setTitleFont(const QFont &font)
{
    m_font = font;
    for (Button *b : m_buttons)
        b->setTitleFont(font);
    layoutAll();
}

void TabContainer::setIndicatorColor(const QColor &color)
{
    m_indicator->setBackgroundColor(color);
}

void TabContainer::setTabBarBackgroundColor(const QColor &color)
{
    m_strip->setBackgroundColor(color);
}

void TabContainer::setSeparatorColor(const QColor &color)
{
    m_separator->setBackgroundColor(color);
}

void TabContainer::setTabBarHeight(int height)
{
    m_barHeight = qMax(0, height);
    layoutAll();
}

void TabContainer::layoutAll()
{
    m_bar->setGeometry(0, 0, width(), m_barHeight);
    // The separator takes the bar's bottom row and is raised above the scroll area.
    m_separator->setGeometry(0, m_barHeight - 1, width(), 1);
    m_separator->raise();
    layoutBar();
    // Clamped so a bar taller than the container gives pages zero height, not a negative one.
    const QRect pageRect(0, m_barHeight, width(), qMax(0, height() - m_barHeight));
    for (const auto &p : m_pages)
        if (p)
            p->setGeometry(pageRect);
}

void TabContainer::layoutBar()
{
    const QFontMetrics fm(m_font);
    QList<int> widths;
    int total = 0;
    for (Button *b : m_buttons) {
        // Titles of 60 and 80 pixels give widths 90 and 110; their total 200 fits a 320-wide bar,
        // so each gets 160.
        widths << fm.horizontalAdvance(b->title(Button::State::Normal)) + 2 * kTitlePadding;
        total += widths.last();
    }
    // Titles that fit share the width evenly; otherwise each keeps its own and the strip scrolls.
    const bool fits = total <= width() && !m_buttons.isEmpty();
    int x = 0;
    for (int i = 0; i < m_buttons.size(); ++i) {
        int w = widths[i];
        if (fits)
            w = i == m_buttons.size() - 1 ? width() - x : width() / int(m_buttons.size());
        m_buttons[i]->setGeometry(x, 0, w, m_barHeight);
        x += w;
    }
    // At least the view's width, so the strip's background fills the bar.
    m_strip->resize(qMax(x, width()), m_barHeight);
    // While the line is animating, its geometry is left to the animation, whose end callback
    // places it.
    if (m_indicatorAnimation == 0)
        m_indicator->setGeometry(indicatorRect(m_current));
    m_indicator->setVisible(m_current >= 0);
    m_indicator->raise();
}

QRect TabContainer::indicatorRect(int index) const
{
    if (index < 0 || index >= m_buttons.size())
        return {};
    const Button *b = m_buttons[index];
    const int textWidth = QFontMetrics(m_font).horizontalAdvance(b->title(Button::State::Normal));
    // The line is the title's width plus 4 on each side, never wider than its button, and centred
    // on it.
    const int w = qMin(b->width(), textWidth + 2 * 4);
    return { b->x() + (b->width() - w) / 2, m_barHeight - kIndicatorHeight - 1, w, kIndicatorHeight };
}

void TabContainer::moveIndicator(bool animated)
{
    // Any running move is cancelled first, so the line starts from wherever it currently is.
    Animations::cancel(m_indicatorAnimation);
    m_indicatorAnimation = 0;
    const QRect target = indicatorRect(m_current);
    m_indicator->setVisible(m_current >= 0);
    if (!animated) {
        m_indicator->setGeometry(target);
        return;
    }
    const QRect start = m_indicator->geometry();
    m_indicatorAnimation = Animations::animate(
        m_indicator, kIndicatorMs,
        [this, start, target](qreal t) {
            // Only x and width move with the eased t; y and height are taken from the target.
            m_indicator->setGeometry(int(start.x() + (target.x() - start.x()) * t), target.y(),
                int(start.width() + (target.width() - start.width()) * t), target.height());
        },
        [this]() {
            m_indicatorAnimation = 0;
            // Recomputed at the end in case the layout changed during the animation.
            m_indicator->setGeometry(indicatorRect(m_current));
        },
        QEasingCurve::OutCubic);
}

void TabContainer::scrollToTitle(int index)
{
    if (index < 0 || index >= m_buttons.size())
        return;
    const Button *b = m_buttons[index];
    QScrollBar *bar = m_bar->horizontalScrollBar();
    // Scrolls so the title's centre sits in the viewport's middle, clamped to the scroll range;
    // with no overflow the range is zero and nothing moves.
    bar->setValue(qBound(bar->minimum(), b->x() + b->width() / 2 - m_bar->viewport()->width() / 2, bar->maximum()));
}

QList<ViewController *> TabContainer::appearanceChildren() const
{
    ViewController *current = currentPage();
    return current ? QList<ViewController *> { current } : QList<ViewController *> {};
}

void TabContainer::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    layoutAll();
}
