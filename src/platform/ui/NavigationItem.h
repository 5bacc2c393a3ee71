#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

// Title and bar items of one screen. Bar items are widgets (usually buttons) that the bar shows.
class NavigationItem : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The bar items belong to the item: they go when the screen goes.
    ~NavigationItem() override;

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QWidget *titleView() const { return m_titleView; }
    void setTitleView(QWidget *view);
    QWidget *leftBarButtonItem() const { return m_left; }
    void setLeftBarButtonItem(QWidget *item);
    QList<QWidget *> rightBarButtonItems() const;
    QWidget *rightBarButtonItem() const;
    void setRightBarButtonItem(QWidget *item);
    void setRightBarButtonItems(const QList<QWidget *> &items);
    bool hidesBackButton() const { return m_hidesBack; }
    void setHidesBackButton(bool hides);

Q_SIGNALS:
    void changed();

private:
    QString m_title;
    QPointer<QWidget> m_titleView;
    QPointer<QWidget> m_left;
    QList<QPointer<QWidget>> m_right;
    bool m_hidesBack = false;
};

// A bar button with an image (by name) or a title, sized as given.
namespace BarButton {
QWidget *withImage(const QString &imageName, QSize size, std::function<void()> action, QWidget *parent = nullptr);
QWidget *withTitle(const QString &title, std::function<void()> action, QWidget *parent = nullptr);
} // namespace BarButton
