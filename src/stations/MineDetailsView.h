#pragma once

#include "ui/View.h"

class MineDetailsViewDelegate;
class QLabel;
class WdnButton;

// The card for the user's own position or a searched place: address, city, nearby and navigation buttons.
class MineDetailsView : public View {
    Q_OBJECT
public:
    explicit MineDetailsView(const QRect &frame, QWidget *parent = nullptr);

    MineDetailsViewDelegate *delegate = nullptr;
    QLabel *myLocationLab, *mycityLab;
    WdnButton *nearBtn, *navBtn;
};
