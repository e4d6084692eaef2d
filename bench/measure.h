#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <functional>

// Helpers shared by the benchmarks.

// The widest gap between ticks of a 1 ms timer: how long the event loop was kept from running.
class StallMeter : public QObject {
public:
    StallMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = qMax(m_longest, now - m_last);
            m_last = now;
            if (m_onTick)
                m_onTick();
        });
    }

    void start(std::function<void()> onTick)
    {
        m_onTick = std::move(onTick);
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    void stop() { m_timer.stop(); }
    double longestMs() const { return m_longest / 1e6; }
    double elapsedMs() const { return m_clock.nsecsElapsed() / 1e6; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    std::function<void()> m_onTick;
};

// Starts the meter, runs `action`, then the event loop until `done` holds (checked at every tick),
// and gives the time it took.
inline double measureUntil(StallMeter &meter, const std::function<void()> &action, const std::function<bool()> &done)
{
    QEventLoop loop;
    double at = -1;
    meter.start([&] {
        if (at < 0 && done()) {
            at = meter.elapsedMs();
            loop.quit();
        }
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    action();
    loop.exec();
    meter.stop();
    return at;
}

inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
