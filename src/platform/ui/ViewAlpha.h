#pragma once

class QWidget;

// A view's alpha as the phone applies it: the view and everything in it drawn that much see-through.
// A child widget's window opacity does nothing in Qt, so this goes through an opacity effect.
namespace ViewAlpha {
// 1 takes the effect away again.
void set(QWidget *view, double alpha);
// 1 for a view without an alpha of its own.
double of(const QWidget *view);
} // namespace ViewAlpha
