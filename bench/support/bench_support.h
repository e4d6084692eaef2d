#pragma once

// What the benchmarks share: the generated database most of them run on, timing helpers, the
// sqlite3 shell as the yardstick, a meter of the user-interface thread's stalls and the process's
// memory figures.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <type_traits>

namespace bench {

template <typename T> T waitFor(QFuture<T> future)
{
    future.waitForFinished();
    if constexpr (!std::is_void_v<T>)
        return future.result();
}

// The size of the generated database.
struct Sizes {
    int companies = 2000;
    int workers = 20000;
    int archives = 200000;

    Sizes scaled(double factor) const;
};

// Fills the program's database (at Database::defaultPath(), so set APPDATA first) with generated
// rows: companies, two branches each, workers (half of them with Arabic names) and archive rows
// issued five minutes apart from 2023 on, each carrying the default two-element list in the codec's
// own encoding with a base salary that varies by row.
void fillDatabase(const Sizes &sizes);

double median(QList<double> values);

// Wall time of one run of a job, in milliseconds.
double timedMs(const std::function<void()> &job);

// The machine's load average over the last minute (/proc/loadavg), or -1 where it cannot be read.
double loadAverage();

// Median wall time in milliseconds of runs of a job, after one run that warms the caches. The
// clock stops when the job has given its result, before the result is freed.
template <typename Job> double medianMs(int runs, const Job &job)
{
    job();
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const auto result = job();
        times.append(timer.nsecsElapsed() / 1e6);
    }
    return median(times);
}

// A bare QPdfWriter A4 page with one line of Helvetica text: the yardstick of the documents' PDFs.
QByteArray barePdfPage();

// Runs the sqlite3 shell on the file, with the options given before it; its output is dropped unless
// kept. Exits on failure.
QByteArray shell(const QString &file, const QString &sql, bool keepOutput = false, const QStringList &options = {});

// The widest gap between ticks of a 1 ms timer: how long the event loop was kept from running.
// On a machine shared with other work, a gap may also be time the thread waited for a processor:
// the most processor time the thread spent between two ticks tells its own work apart.
class StallMeter : public QObject {
public:
    StallMeter();

    void start(std::function<void()> onTick);
    void stop() { m_timer.stop(); }
    double longestMs() const { return m_longest / 1e6; }
    double longestBusyMs() const { return m_longestBusy / 1e6; }
    double elapsedMs() const { return m_clock.nsecsElapsed() / 1e6; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    qint64 m_lastBusy = 0;
    qint64 m_longestBusy = 0;
    std::function<void()> m_onTick;
};

// Starts the meter, runs `action`, then the event loop until `done` holds (checked at every tick),
// and gives the time it took (-1 after a minute without it).
double measureUntil(StallMeter &meter, const std::function<void()> &action, const std::function<bool()> &done);

// The process's resident memory now (VmRSS) and at its highest so far (VmHWM), in MiB.
double residentMiB();
double peakResidentMiB();

} // namespace bench
