/*
 * A single Motion under the application object turns strong accelerations or the shake key into
 * one shake at a time. It emits motionBegan at the start, motionEnded after a calm period, and
 * motionCancelled when a held key loses meaning. m_current holds the motion under way and
 * m_fromKey whether the key began it. Both sources end through a Scheduler calm timer that new
 * readings or presses re-arm or cancel. Key events come through the InputChain filter, added on
 * construction and removed on destruction.
 */
#include "device/Motion.h"

#include "ui/InputChain.h"

#include <QAccelerometer>
#include <QCoreApplication>
#include <QKeyEvent>
#include <cmath>

namespace {
constexpr double kGravity = 9.80665;
} // namespace

Motion *Motion::shared()
{
    static QPointer<Motion> instance;
    if (!instance)
        instance = new Motion(QCoreApplication::instance());
    return instance;
}

Motion::Motion(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<MotionType>();
    setKeyEnabled(true);
}

Motion::~Motion()
{
    setKeyEnabled(false);
    cancelCalmTimer();
}

void Motion::setKeyEnabled(bool enabled)
{
    // Without an application object nothing is registered; a repeated call with the same value
    // does nothing.
    if (enabled == m_keyEnabled || !QCoreApplication::instance())
        return;
    m_keyEnabled = enabled;
    if (enabled)
        InputChain::add(this, InputChain::Stage::Shake, [this](const InputChain::Event &e) { return filterKey(e); });
    else
        InputChain::remove(this);
}

bool Motion::startAccelerometer()
{
    // stopAccelerometer deletes the sensor and the QPointer clears, so the next start builds a new
    // one.
    if (m_accelerometer)
        return m_accelerometer->isActive();
    if (QSensor::sensorsForType(QAccelerometer::sensorType).isEmpty())
        return false;
    auto *sensor = new QAccelerometer(this);
    sensor->setAccelerationMode(QAccelerometer::Combined);
    connect(sensor, &QSensor::readingChanged, this, [this, sensor]() {
        if (const QAccelerometerReading *r = sensor->reading())
            processAcceleration(r->x(), r->y(), r->z());
    });
    m_accelerometer = sensor;
    // A sensor that fails to start is deleted, which clears m_accelerometer again.
    if (!sensor->start()) {
        delete sensor;
        return false;
    }
    return true;
}

void Motion::stopAccelerometer()
{
    delete m_accelerometer.data();
}

void Motion::processAcceleration(double x, double y, double z)
{
    // This is how far the total acceleration is from gravity: at rest, (0, 0, 9.8) gives about 0,
    // so only a jolt beyond kShakeThreshold counts.
    const double deviation = std::abs(std::sqrt(x * x + y * y + z * z) - kGravity);
    if (deviation < kShakeThreshold)
        return;
    if (m_current == MotionType::None)
        beginMotion(MotionType::Shake);
    // Each strong reading pushes the end of an accelerometer shake kCalmMs further out; a key
    // shake keeps its own timer.
    if (m_current == MotionType::Shake && !m_fromKey)
        armCalmTimer(kCalmMs);
}

void Motion::armCalmTimer(int ms)
{
    cancelCalmTimer();
    // The scheduler is remembered so the cancel goes to the same one, and the cancel is skipped
    // once that scheduler is gone.
    m_calmScheduler = Scheduler::instance();
    m_calmTimer = m_calmScheduler->after(ms, this, [this]() {
        m_calmTimer = 0;
        endMotion(MotionType::Shake);
    });
}

void Motion::cancelCalmTimer()
{
    if (m_calmScheduler)
        m_calmScheduler->cancel(m_calmTimer);
    m_calmTimer = 0;
}

void Motion::keyDown(bool autoRepeat)
{
    if (m_fromKey) {
        // Still held: a press right after a release is a repeat, whatever Qt marked.
        cancelCalmTimer();
        return;
    }
    // An auto-repeated press, or a press during an accelerometer shake, starts nothing.
    if (!autoRepeat && m_current == MotionType::None) {
        beginMotion(MotionType::Shake);
        m_fromKey = m_current == MotionType::Shake;
    }
}

void Motion::keyUp()
{
    // A release arms a timer of the key-repeat gap; a press before it fires cancels it, and
    // otherwise the shake ends.
    if (m_fromKey)
        armCalmTimer(InputChain::kKeyRepeatGapMs);
}

void Motion::beginMotion(MotionType type)
{
    if (type == MotionType::None || m_current != MotionType::None)
        return;
    m_current = type;
    Q_EMIT motionBegan(type);
}

void Motion::endMotion(MotionType type)
{
    if (type == MotionType::None || m_current != type)
        return;
    m_current = MotionType::None;
    m_fromKey = false;
    cancelCalmTimer();
    Q_EMIT motionEnded(type);
}

void Motion::cancelMotion(MotionType type)
{
    if (type == MotionType::None || m_current != type)
        return;
    m_current = MotionType::None;
    m_fromKey = false;
    cancelCalmTimer();
    Q_EMIT motionCancelled(type);
}

bool Motion::filterKey(const InputChain::Event &e)
{
    QEvent *event = e.event;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != kShakeKey)
            break;
        // Under an overlay, or once the key went stale (something came while it was held), it shakes nothing: a
        // hold under way ends without a shake.
        if (e.owner || e.refused) {
            if (m_fromKey)
                cancelMotion(MotionType::Shake);
            return true;
        }
        // Taken here, at its first delivery, so the propagation to parents does not report it again.
        if (event->type() == QEvent::KeyPress)
            keyDown(key->isAutoRepeat());
        else if (!key->isAutoRepeat())
            keyUp();
        return true;
    }
    case QEvent::FocusOut:
        // A window that lost the keyboard never hears the release.
        if (m_fromKey && e.watched->isWindowType())
            cancelMotion(MotionType::Shake);
        break;
    case QEvent::ApplicationStateChange:
        // The release never arrives once the app lost the keyboard.
        if (m_fromKey
            && static_cast<QApplicationStateChangeEvent *>(event)->applicationState() != Qt::ApplicationActive)
            cancelMotion(MotionType::Shake);
        break;
    default:
        break;
    }
    return false;
}
