/*
 * Declares the navigation controller each tab wraps its root screen in; screens call it to put a
 * back image, a custom left or right image button, or two right image buttons on their bar, each
 * button running the action it was given.
 */
#pragma once

#include "ui/NavigationController.h"

#include <QPointer>
#include <functional>

class Button;

// The navigation controller of every tab: the blue bar and the bar buttons screens ask for.
class MyNavgation : public NavigationController {
    Q_OBJECT
public:
    explicit MyNavgation(ViewController *root = nullptr, QWidget *parent = nullptr);

    using Action = std::function<void()>;
    void setNavigationBackImage(ViewController *controller);
    void setnavigationCustomLeftImage(ViewController *controller, const QString &title, const QString &imageName,
                                      Action action);
    void setnavigationCustomRightImage(ViewController *controller, const QString &title, const QString &imageName,
                                       Action action);
    void customRightTwoButtonItemViewController(ViewController *controller, const QString &oneImage, Action one,
                                                const QString &twoImage, Action two);
    void onPopViewController();

    // Being QPointer, each of these turns null once its button is deleted, so check it before use.
    QPointer<Button> backButton, rightButton, customLeftBtn;

protected:
    void viewDidLoad() override;

private:
    Button *makeButton(QSize size, const QString &title, const QString &imageName, Action action);
};
