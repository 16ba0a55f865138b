/*
 * Runs a QTimer only while enabled with an interval above 0, and passes its timeouts on.
 */
#include "timer.h"

namespace platform {

Timer::Timer(QObject* parent) : QObject(parent)
{
    connect(&mTimer, &QTimer::timeout, this, &Timer::timeout);
}

void Timer::setInterval(int ms)
{
    mInterval = ms;
    apply();
}

void Timer::setEnabled(bool on)
{
    mEnabled = on;
    apply();
}

void Timer::tick()
{
    if (mEnabled && mInterval > 0)
        emit timeout();
}

void Timer::apply()
{
    // Starting a running QTimer begins its interval anew, even with nothing changed.
    if (mEnabled && mInterval > 0)
        mTimer.start(mInterval);
    else
        mTimer.stop();
}

} // namespace platform
