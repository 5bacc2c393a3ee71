/*
 * Records each vibrate call in two file-level values, the count and the last id; reset sets both
 * back to zero.
 */
#include "device/Vibration.h"

namespace {
int g_count = 0;
int g_lastId = 0;
} // namespace

void Vibration::vibrate(int systemSoundId)
{
    ++g_count;
    g_lastId = systemSoundId;
}

int Vibration::count()
{
    return g_count;
}

int Vibration::lastSoundId()
{
    return g_lastId;
}

void Vibration::reset()
{
    g_count = 0;
    g_lastId = 0;
}
