#pragma once

#include <QFont>

// Fonts are sized in pixels equal to iOS points.
namespace Font {
QFont system(int points);
QFont boldSystem(int points);
} // namespace Font
