/*
 * Holds one screen's bar contents (title, title view, left item, right items and whether the back
 * button is hidden) and emits changed after every setter so a controller can redo its bar. Widgets
 * are held through QPointer and deleted with the item. BarButton builds the flat push buttons used
 * as bar items, from an image or from a title, each running its action when clicked.
 */
#include "ui/NavigationItem.h"

#include "ui/Font.h"
#include "ui/Images.h"

#include <QPushButton>

// Deletes the widgets it holds, even those the bar has reparented; data() is null for widgets
// already gone, and deleting null does nothing.
NavigationItem::~NavigationItem()
{
    delete m_titleView.data();
    delete m_left.data();
    for (const auto &w : m_right)
        delete w.data();
}

void NavigationItem::setTitle(const QString &title)
{
    m_title = title;
    Q_EMIT changed();
}

void NavigationItem::setTitleView(QWidget *view)
{
    m_titleView = view;
    Q_EMIT changed();
}

void NavigationItem::setLeftBarButtonItem(QWidget *item)
{
    m_left = item;
    Q_EMIT changed();
}

QList<QWidget *> NavigationItem::rightBarButtonItems() const
{
    QList<QWidget *> out;
    for (const auto &w : m_right)
        if (w)
            out << w;
    return out;
}

QWidget *NavigationItem::rightBarButtonItem() const
{
    const auto items = rightBarButtonItems();
    return items.isEmpty() ? nullptr : items.first();
}

void NavigationItem::setRightBarButtonItem(QWidget *item)
{
    setRightBarButtonItems(item ? QList<QWidget *>{item} : QList<QWidget *>{});
}

void NavigationItem::setRightBarButtonItems(const QList<QWidget *> &items)
{
    // Replaces the whole list; the old widgets are not deleted here.
    m_right.clear();
    for (QWidget *w : items)
        m_right << w;
    Q_EMIT changed();
}

void NavigationItem::setHidesBackButton(bool hides)
{
    // changed is emitted even when the value is the same.
    m_hidesBack = hides;
    Q_EMIT changed();
}

QWidget *BarButton::withImage(const QString &imageName, QSize size, std::function<void()> action, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(imageName);
    button->setFlat(true);
    button->setFixedSize(size);
    // The icon is loaded at scale 2.0 for the button's fixed size.
    button->setIcon(QIcon(Images::named(imageName, size, 2.0)));
    button->setIconSize(size);
    button->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;padding:0;}"));
    button->setCursor(Qt::PointingHandCursor);
    // The button is the connection's context, so the connection goes with it; an empty action is
    // checked before it is called.
    QObject::connect(button, &QPushButton::clicked, button, [action]() {
        if (action)
            action();
    });
    return button;
}

QWidget *BarButton::withTitle(const QString &title, std::function<void()> action, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setFlat(true);
    button->setFont(Font::system(16));
    button->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;color:white;padding:0 4px;}"));
    button->setFixedHeight(30);
    // The title's advance plus 12 points, which covers the 4-point padding on each side.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(title) + 12);
    button->setCursor(Qt::PointingHandCursor);
    QObject::connect(button, &QPushButton::clicked, button, [action]() {
        if (action)
            action();
    });
    return button;
}
