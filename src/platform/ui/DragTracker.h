#pragma once

#include "ui/InputChain.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <functional>

class QMouseEvent;
class QWidget;

// Follows the mouse over an area the way a scroll view follows a finger. Presses still reach the
// area's children; once the pointer has moved past a small slop in a direction the area wants,
// the area takes the drag, the child's press is cancelled (so a button under the finger does not fire)
// and the rest of the drag goes to the area alone. Nested areas are asked innermost first.
class DragTracker : public QObject {
    Q_OBJECT
public:
    struct Handlers {
        // A press at pos (area coordinates) on target; true swallows the press and its release.
        std::function<bool(QPoint pos, QWidget *target)> pressed;
        // The pointer has moved delta from the press; true takes the drag.
        std::function<bool(QPoint delta)> shouldBegin;
        // Total movement since the press, while this area has the drag.
        std::function<void(QPoint delta)> moved;
        // The drag is over; velocity in pixels per millisecond on the Scheduler's clock.
        std::function<void(QPointF velocity)> ended;
    };

    DragTracker(QWidget *area, Handlers handlers);
    ~DragTracker() override;

    QWidget *area() const { return m_area; }
    bool isDragging() const;

    static constexpr int kSlop = 8;

private:
    // The stage of the application's input every tracker shares.
    static bool filterMouse(const InputChain::Event &e);
    static bool route(QWidget *receiver, QMouseEvent *event, const InputChain::Event &e);

    QPointer<QWidget> m_area;
    Handlers m_handlers;
};
