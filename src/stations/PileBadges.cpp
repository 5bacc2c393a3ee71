/*
 * Creates the direct- and alternating-current badges with their count labels in one row. fill
 * hides all four, then fastLab shows both pairs: whichever kind has piles goes at x 8 and the
 * other at x 116. When neither count is present, all four stay hidden.
 */
#include "stations/PileBadges.h"

#include "stations/StationLabels.h"

#include <QLabel>

PileBadges::PileBadges(QWidget *parent, int y)
{
    markFastLab = StationLabels::badge(parent, QRect(8, y, 36, 18), QStringLiteral("直流"), StationLabels::blue());
    stakeFastLab = StationLabels::grey(parent, QRect(49, y, 45, 18));
    markSlowLab = StationLabels::badge(parent, QRect(116, y, 36, 18), QStringLiteral("交流"), StationLabels::orange());
    stakeSlowLab = StationLabels::grey(parent, QRect(157, y, 45, 18));
    for (QLabel *l : {markFastLab, stakeFastLab, markSlowLab, stakeSlowLab})
        l->hide();
}

bool PileBadges::isPresent(const QString &count)
{
    // Only the exact text "0" counts as none, so "00" or " 0" count as present.
    return !count.isEmpty() && count != QLatin1String("0");
}

void PileBadges::fill(const QString &directPile, const QString &alternatingPile)
{
    for (QLabel *l : {markFastLab, stakeFastLab, markSlowLab, stakeSlowLab})
        l->hide();
    fastLab(directPile, alternatingPile);
    // Counts are written even when their labels stay hidden, for example "0个".
    stakeFastLab->setText(QStringLiteral("%1个").arg(directPile));
    stakeSlowLab->setText(QStringLiteral("%1个").arg(alternatingPile));
}

void PileBadges::fastLab(const QString &directPile, const QString &alternatingPile)
{
    if (isPresent(directPile)) {
        markFastLabShow(true, 8);
        markSlowLabShow(true, 116);
    } else if (isPresent(alternatingPile)) {
        markSlowLabShow(true, 8);
        markFastLabShow(true, 116);
    }
}

namespace {
void place(QLabel *badge, QLabel *count, int x)
{
    badge->move(x, badge->y());
    // The count starts 5 pixels right of its badge. A badge at x 8 with width 36 ends at 43, so
    // its count moves to 49.
    count->move(badge->geometry().right() + 1 + 5, count->y());
    badge->show();
    count->show();
}
} // namespace

void PileBadges::markFastLabShow(bool show, int x)
{
    if (show)
        place(markFastLab, stakeFastLab, x);
}

void PileBadges::markSlowLabShow(bool show, int x)
{
    if (show)
        place(markSlowLab, stakeSlowLab, x);
}
