#pragma once

#include "ui/View.h"

// The manoeuvre ahead drawn as an arrow (left, right, slight turns, U-turn, straight on, arrival). Tappable.
class NaviTurnIndicator : public View {
    Q_OBJECT
public:
    enum class Kind { Straight, Left, Right, SlightLeft, SlightRight, UTurn, Arrive };

    explicit NaviTurnIndicator(QWidget *parent = nullptr);

    // From the service's action words ("左转", "向右前方行驶", "左转调头" …); arrival on the last step without one.
    static Kind kindFor(const QString &action, bool lastStep);
    void setKind(Kind kind);
    Kind kind() const { return m_kind; }

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Kind m_kind = Kind::Straight;
    bool m_pressed = false;
};
