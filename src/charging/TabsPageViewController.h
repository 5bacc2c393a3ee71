#pragma once

#include "ui/TabContainer.h"
#include "ui/ViewController.h"

#include <QPointer>


// A pushed page that is one container of lists under a strip of titles, filling the page.
class TabsPageViewController : public ViewController {
    Q_OBJECT
public:
    explicit TabsPageViewController(QWidget *parent = nullptr);
    TabContainer *container() const { return m_container; }

protected:
    // Makes the container on first use.
    TabContainer *makeContainer();
    QList<ViewController *> appearanceChildren() const override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<TabContainer> m_container;
};
