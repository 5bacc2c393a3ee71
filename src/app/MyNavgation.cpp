/*
 * Styles the navigation bar with a blue tint, white title and condensed bold title font. It also
 * builds the bar buttons that screens place in their navigation items. Every button comes from
 * makeButton, which sizes it, names it after its image and runs a given action on click. The
 * setters keep the newest back, custom-left and right buttons in member pointers. Each call makes
 * a fresh button.
 */
#include "app/MyNavgation.h"

#include "app/PmColor.h"
#include "ui/Button.h"
#include "ui/Font.h"


MyNavgation::MyNavgation(ViewController *root, QWidget *parent)
    : NavigationController(root, parent)
{
    loadViewIfNeeded();
}

void MyNavgation::viewDidLoad()
{
    navigationBar()->setBarTintColor(PmColor::colorWithHexString(QStringLiteral("#1C5D9F")));
    navigationBar()->setTitleColor(Qt::white);
    QFont title = Font::boldSystem(20);
    title.setStretch(QFont::Condensed);
    navigationBar()->setTitleFont(title);
}

Button *MyNavgation::makeButton(QSize size, const QString &title, const QString &imageName, Action action)
{
    auto *button = new Button(title);
    button->setObjectName(imageName);
    button->setFixedSize(size);
    button->setBackgroundImage(imageName);
    button->setTitleFont(Font::system(14));
    button->setTitleColor(Qt::white);
    button->setCursor(Qt::PointingHandCursor);
    // The button is the connection's context, so the connection ends when the button is destroyed;
    // an empty action makes the click do nothing.
    connect(button, &Button::clicked, button, [action]() {
        if (action)
            action();
    });
    return button;
}

void MyNavgation::setNavigationBackImage(ViewController *controller)
{
    if (!controller)
        return;
    controller->setBackgroundColor(Qt::white);
    // The captured this pops from this controller.
    backButton = makeButton(QSize(20, 20), QString(), QStringLiteral("Nav_back"), [this]() { onPopViewController(); });
    controller->navigationItem()->setLeftBarButtonItem(backButton);
}

void MyNavgation::setnavigationCustomLeftImage(ViewController *controller, const QString &title,
                                               const QString &imageName, Action action)
{
    if (!controller)
        return;
    customLeftBtn = makeButton(QSize(20, 20), title, imageName, std::move(action));
    controller->navigationItem()->setLeftBarButtonItem(customLeftBtn);
}

void MyNavgation::setnavigationCustomRightImage(ViewController *controller, const QString &title,
                                                const QString &imageName, Action action)
{
    if (!controller)
        return;
    // A button with a title is wider: an empty title gives 18×18, "Edit" gives 30×18.
    const QSize size = title.isEmpty() ? QSize(18, 18) : QSize(30, 18);
    rightButton = makeButton(size, title, imageName, std::move(action));
    controller->navigationItem()->setRightBarButtonItem(rightButton);
}

void MyNavgation::customRightTwoButtonItemViewController(ViewController *controller, const QString &oneImage,
                                                         Action one, const QString &twoImage, Action two)
{
    if (!controller)
        return;
    Button *first = makeButton(QSize(18, 18), QString(), oneImage, std::move(one));
    Button *second = makeButton(QSize(18, 18), QString(), twoImage, std::move(two));
    // first and second are passed in that order.
    controller->navigationItem()->setRightBarButtonItems({first, second});
}

void MyNavgation::onPopViewController()
{
    popViewController(true);
}
