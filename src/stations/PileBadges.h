#pragma once

#include <QString>

class QLabel;
class QWidget;

// The "直流" and "交流" badges with their pile counts, in one row at y: the kind that has piles comes first.
// A value: copies share the same labels, which belong to the parent.
class PileBadges {
public:
    PileBadges() = default;
    PileBadges(QWidget *parent, int y);

    // Hides all four, places and shows them by the counts, and writes the counts ("%@个").
    void fill(const QString &directPile, const QString &alternatingPile);
    void fastLab(const QString &directPile, const QString &alternatingPile);
    void markFastLabShow(bool show, int x);
    void markSlowLabShow(bool show, int x);

    // A count is present when it is neither empty nor "0".
    static bool isPresent(const QString &count);

    QLabel *markFastLab = nullptr, *stakeFastLab = nullptr, *markSlowLab = nullptr, *stakeSlowLab = nullptr;
};
