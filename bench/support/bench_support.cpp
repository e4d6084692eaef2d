/*
 * Provides the helpers the benchmarks share. fillDatabase builds all generated rows through the
 * program's Database, blocking on each statement's future in turn. The timing helpers read a
 * QElapsedTimer. StallMeter ticks every millisecond and keeps the widest wall-clock gap and the
 * widest thread-processor gap between ticks; measureUntil uses its ticks both to measure and to
 * poll the condition that ends its event loop. shell drives the sqlite3 command-line program, and
 * the memory figures come from /proc/self/status and peak_memory.h.
 */
#include "bench_support.h"

#include "data/db_helper.h"
#include "payroll/element_salaire.h"
#include "payroll/elements_codec.h"
#include "peak_memory.h"

#include <QBuffer>
#include <QEventLoop>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace bench {

namespace {

// Blocks until the statement's future has finished, so each statement of fillDatabase runs only
// after the one before it; any result is dropped.
void execute(const QString &sql, const QVariantList &parameters = {})
{
    waitFor(Database::shared().execute(sql, parameters));
}

// Processor time used by the calling thread alone, in nanoseconds: 2 s and 500 ns give 2000000500.
// Only differences between two readings are used.
qint64 threadCpuNs()
{
    timespec time {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// Looks for the line that begins with the field and a colon, such as "VmRSS:   10240 kB", takes
// the first number after the colon and divides by 1024, so 10240 kB gives 10 MiB. Gives -1 when
// the file cannot be opened or the field is absent.
double statusMiB(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toDouble() / 1024;
    }
    return -1;
}

} // namespace

// Each size is multiplied and truncated but kept at 1 or more: a factor of 0.0001 turns 2000
// companies into 0.2, which is raised to 1.
Sizes Sizes::scaled(double factor) const
{
    return {std::max(1, int(companies * factor)), std::max(1, int(workers * factor)),
            std::max(1, int(archives * factor))};
}

void fillDatabase(const Sizes &sizes)
{
    // A recursive CTE that yields i = 1 up to its bound; in each INSERT below, the bound is the
    // first bound parameter.
    const QString series
        = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
    // All four inserts are committed together in one transaction.
    execute(QStringLiteral("BEGIN"));
    execute(
        QStringLiteral("INSERT INTO entreprises (name, address, activity, sigle, nif, nis, phone, adherent_number) ")
            + series
            + QStringLiteral("SELECT 'Entreprise ' || i, 'Rue ' || i || ', Alger', 'Commerce', 'E' || i, "
                             "printf('%015d', i), printf('%015d', i * 7), '021 00 00 00', printf('%08d', i) FROM n"),
        {sizes.companies});
    // Makes companies × 2 branches, branch i going to company 1 + i % companies. With 2000
    // companies, branch 1 goes to company 2 and branch 2000 to company 1, so each company gets
    // two.
    execute(QStringLiteral("INSERT INTO branches (entreprise_id, name, address) ") + series
                + QStringLiteral("SELECT 1 + i % ?, 'فرع ' || i, 'Oran' FROM n"),
            {sizes.companies * 2, sizes.companies});
    // Even i get branch 1 + i % (2 × companies) and an Arabic name. Odd i get a NULL branch, from
    // the CASE without ELSE, and a French name. Salaries cycle from 20000, and birth dates fall i
    // % 12000 days after 1970-01-01.
    execute(QStringLiteral("INSERT INTO employees (matricule, branch_id, entreprise_id, name, position, salary, "
                           "birth_date, ccp_account, payment_method) ")
                + series
                + QStringLiteral(
                    "SELECT 'M' || i, CASE WHEN i % 2 = 0 THEN 1 + i % (2 * ?) END, 1 + i % ?, "
                    "CASE WHEN i % 2 = 0 THEN 'عامل رقم ' || i ELSE 'Travailleur ' || i END, "
                    "'Comptable', (20000 + i % 50000) || '', date('1970-01-01', '+' || (i % 12000) || ' days'), "
                    "printf('%010d %02d', i, i % 97), 'CCP' FROM n"),
            {sizes.workers, sizes.companies, sizes.companies});
    // Encoded once with @base@ in place of the base salary; the SQL replace below puts each row's
    // own base, 30000 + i % 1000, into that text.
    const QString elements = encodeElements(defaultElements(QStringLiteral("@base@")));
    // Parameters bind in order: the row count, the worker and company counts for the modulo ids,
    // then the encoded elements. Row i is stamped i × 300 s after 2023-01-01, so row 12 falls at
    // 01:00, and its month is that stamp's year and month.
    execute(QStringLiteral("INSERT INTO salary_archives (employee_id, entreprise_id, branch_id, salary, irg, cnas, "
                           "net_salary, month, elements, created_at) ")
                + series
                + QStringLiteral("SELECT 1 + i % ?, 1 + i % ?, NULL, 27300.0 + i % 100, 1007.4, 30000.0, 26292.6, "
                                 "strftime('%Y-%m', t), replace(?, '@base@', (30000 + i % 1000) || ''), t "
                                 "FROM (SELECT i, strftime('%Y-%m-%dT%H:%M:%f', '2023-01-01', '+' || (i * 300) || ' "
                                 "seconds') AS t FROM n)"),
            {sizes.archives, sizes.workers, sizes.companies, elements});
    execute(QStringLiteral("COMMIT"));
}

// The list must not be empty. The function takes the upper middle of the sorted copy, so of 4
// values it gives the third.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QByteArray barePdfPage()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the painter and the writer before the buffer is read, which is when
        // the PDF is completed in the buffer.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        painter.setFont(QFont(QStringLiteral("Helvetica"), 12));
        painter.drawText(QPointF(100, 200), QStringLiteral("Fiche de paie - mars 2025"));
    }
    return buffer.data();
}

// Options go before the file and the SQL. waitForFinished(-1) has no time limit. A crash or a
// non-zero exit prints sqlite3's error output and ends the whole benchmark with status 1.
QByteArray shell(const QString &file, const QString &sql, bool keepOutput, const QStringList &options)
{
    QProcess process;
    if (!keepOutput)
        process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral("sqlite3"), options + QStringList {file, sql});
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        std::fprintf(stderr, "sqlite3 failed: %s\n", process.readAllStandardError().constData());
        std::exit(1);
    }
    return process.readAllStandardOutput();
}

// Each tick compares the wall clock and the thread's processor time with the previous tick and
// keeps the largest gap of each. For example, ticks at 10 ms and 58 ms give a 48 ms stall; if the
// thread used only 3 ms of processor time in that span, it was mostly waiting. onTick runs after
// both figures are updated.
StallMeter::StallMeter()
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(1);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = qMax(m_longest, now - m_last);
        m_last = now;
        const qint64 busy = threadCpuNs();
        m_longestBusy = qMax(m_longestBusy, busy - m_lastBusy);
        m_lastBusy = busy;
        if (m_onTick)
            m_onTick();
    });
}

// m_last is 0 because the clock has just started, so the first gap counts from start. m_lastBusy
// takes the current thread time; otherwise the first busy gap would be the thread's whole
// lifetime.
void StallMeter::start(std::function<void()> onTick)
{
    m_onTick = std::move(onTick);
    m_longest = 0;
    m_longestBusy = 0;
    m_clock.start();
    m_last = 0;
    m_lastBusy = threadCpuNs();
    m_timer.start();
}

// The clock starts before the action, and the action runs synchronously, so its own time is
// counted. done is first checked only at a tick inside loop.exec. at is set just once. If the 60 s
// single shot fires first, the loop quits with at still -1. The meter is stopped before returning
// because its callback refers to this frame's loop and at.
double measureUntil(StallMeter &meter, const std::function<void()> &action, const std::function<bool()> &done)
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

double timedMs(const std::function<void()> &job)
{
    QElapsedTimer timer;
    timer.start();
    job();
    return timer.nsecsElapsed() / 1e6;
}

double loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').first().toDouble() : -1;
}

double residentMiB()
{
    return statusMiB("VmRSS");
}

// peakResidentKilobytes comes from peak_memory.h; dividing by 1024 turns kilobytes into MiB.
double peakResidentMiB()
{
    return peakResidentKilobytes() / 1024.0;
}

} // namespace bench
