#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Work that the first frame on screen does not need (loading network, location and keyring back ends, the first
// requests) waits until that frame is painted, as the phone keeps its launch screen up until then. Before any
// window is shown, and once the first one has painted, work runs at once.
namespace FirstFrame {
// The first window shown in the process holds the work back until its first paint has gone out.
void windowShown(QWidget *window);
// Runs work now, or once the first frame is out while context still lives (no context: always).
void after(const QObject *context, std::function<void()> work);
// Whether work would run at once.
bool isOut();
} // namespace FirstFrame
