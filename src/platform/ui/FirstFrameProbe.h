#pragma once

class QWidget;

// For start-up timing: with AMPORA_EXIT_AFTER_FIRST_FRAME=1 in the environment the process ends as soon as the
// window's first frame has been painted. Without it, nothing happens.
namespace FirstFrameProbe {
void installIfRequested(QWidget *window);
} // namespace FirstFrameProbe
