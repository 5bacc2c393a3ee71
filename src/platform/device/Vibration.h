#pragma once

// The phone's vibrator. A desktop has none, so a call is only counted.
class Vibration {
public:
    static void vibrate(int systemSoundId);
    // Calls since start-up (or the last reset).
    static int count();
    // The sound id of the last call, 0 before any.
    static int lastSoundId();
    static void reset();
};
