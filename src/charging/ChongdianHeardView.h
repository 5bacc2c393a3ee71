#pragma once

#include "ui/View.h"

#include <QPointer>

class Button;
class ChongdianHeardView;
class ImageView;

class ChongdianHeardViewDelegate {
public:
    virtual ~ChongdianHeardViewDelegate();
    virtual void heardButtonClickWithHeader(ChongdianHeardView *header) = 0;
};

// The header of one of the charging tab's two collapsible sections: its title and the arrow.
class ChongdianHeardView : public View {
    Q_OBJECT
public:
    static constexpr int kHeight = 44;

    static ChongdianHeardView *getInstanceWrite();

    int index = 0;
    ChongdianHeardViewDelegate *delegate = nullptr;
    QPointer<ImageView> imageView;
    QPointer<Button> chooseButton;
    QPointer<Button> nameButton;

    void heardButton();

private:
    ChongdianHeardView();
    void awakeFromNib();
};
