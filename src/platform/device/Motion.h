#pragma once

#include "foundation/Scheduler.h"
#include "ui/InputChain.h"

#include <QObject>
#include <QPointer>

class QAccelerometer;

enum class MotionType { None, Shake };

// Shake detection: the accelerometer where Qt Sensors has one, and on the desktop the F6 key held down
// (press begins the shake, release ends it, and so does the window losing the keyboard). Tests drive it through
// the key, readings or the motion calls.
class Motion : public QObject {
    Q_OBJECT
public:
    static constexpr int kShakeKey = Qt::Key_F6;
    // Deviation from gravity (m/s²) that counts as shaking.
    static constexpr double kShakeThreshold = 12.0;
    // A shake ends once the readings stayed calm this long.
    static constexpr int kCalmMs = 500;

    static Motion *shared();

    explicit Motion(QObject *parent = nullptr);
    ~Motion() override;

    // The application-wide key filter; on by default.
    void setKeyEnabled(bool enabled);
    bool isKeyEnabled() const { return m_keyEnabled; }
    // Starts the accelerometer when the system has one; false otherwise.
    bool startAccelerometer();
    void stopAccelerometer();

    // One accelerometer reading in m/s².
    void processAcceleration(double x, double y, double z);

    void beginMotion(MotionType type);
    void endMotion(MotionType type);
    void cancelMotion(MotionType type);
    // The motion under way, None when still.
    MotionType currentMotion() const { return m_current; }

Q_SIGNALS:
    void motionBegan(MotionType type);
    void motionEnded(MotionType type);
    void motionCancelled(MotionType type);

private:
    // Its stage of the application's input: a release of the key ends the shake only when no press of it follows
    // within the key-repeat gap, as X11 repeats a held key.
    bool filterKey(const InputChain::Event &e);
    // Ends the shake unless something moves again within ms.
    void armCalmTimer(int ms);
    void cancelCalmTimer();
    void keyDown(bool autoRepeat);
    void keyUp();

    MotionType m_current = MotionType::None;
    bool m_keyEnabled = false;
    bool m_fromKey = false;
    QPointer<QAccelerometer> m_accelerometer;
    Scheduler::TimerId m_calmTimer = 0;
    QPointer<Scheduler> m_calmScheduler;
};
Q_DECLARE_METATYPE(MotionType)
