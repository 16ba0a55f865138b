#pragma once

#include <QObject>
#include <QTimer>

namespace platform {

// The runtime's timer: it ticks only while enabled with an interval above 0.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);

    int interval() const { return mInterval; }
    void setInterval(int ms);
    bool enabled() const { return mEnabled; }
    void setEnabled(bool on);
    bool running() const { return mTimer.isActive(); }

    // For tests: one tick now, as the event loop would deliver it, when the timer would run.
    void tick();

signals:
    void timeout();

private:
    void apply();

    QTimer mTimer;
    int mInterval = 0;
    bool mEnabled = true;
};

} // namespace platform
