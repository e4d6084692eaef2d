// Times the two largest reads of the data store through DBHelper against the sqlite3 shell running
// the same statement on the same file. See bench/README.md.

#include "data/db_helper.h"
#include "support/bench_support.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

using namespace bench;

// One measured operation: `helperCall` starts DBHelper's read and hands back its future, and
// `shellSql` is the text the sqlite3 shell runs. main first checks that both give the same row
// count and column names, and only then times them.
struct Case
{
    const char *name;
    std::function<QFuture<QList<RowMap>>()> helperCall;
    QString shellSql; // the statement the operation runs, its parameters written in
};

// Wall and processor time of one run, in milliseconds.
struct Span {
    double wall = 0;
    double cpu = 0;
};

// Processor time of the whole process, every thread included, so work DBHelper does off the
// calling thread is counted. For example, tv_sec 2 and tv_nsec 500000 give 2000 + 0.5 = 2000.5 ms.
double processCpuMs()
{
    timespec time {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return time.tv_sec * 1e3 + time.tv_nsec / 1e6;
}

// The processor time of the child processes that have ended so far.
double childrenCpuMs()
{
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    // User and system time are added field by field. For example, ru_utime {1 s, 200000 µs} and
    // ru_stime {0 s, 300000 µs} give 1000 + 500 = 1500 ms.
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Times a job; `cpuMs` reads the processor time it spends.
template <typename Job> Span timed(const Job &job, double (*cpuMs)())
{
    QElapsedTimer timer;
    // Both processor readings sit outside the wall timer's start and stop. With childrenCpuMs, the
    // difference covers only the shells that ended during the job.
    const double cpuBefore = cpuMs();
    timer.start();
    const auto result = job(); // freed after the clock stops
    // The brace list is evaluated left to right, so the wall time is read before the second
    // processor reading.
    const Span span {timer.nsecsElapsed() / 1e6, cpuMs() - cpuBefore};
    return span;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("DBHelper reads against the sqlite3 shell"));
    parser.addHelpOption();
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Timed runs of each query."),
                                        QStringLiteral("n"), QStringLiteral("7"));
    const QCommandLineOption scaleOption(QStringLiteral("scale"),
                                         QStringLiteral("Fraction of the full data set (for profiling)."),
                                         QStringLiteral("f"), QStringLiteral("1"));
    parser.addOptions({runsOption, scaleOption});
    parser.process(app);
    // A missing, zero or non-numeric value turns into 1, so every loop runs at least once and each
    // median has a value.
    const int runs = std::max(1, parser.value(runsOption).toInt());
    const double scale = parser.value(scaleOption).toDouble();

    QTemporaryDir dir;
    // APPDATA is set before Database::defaultPath is read, so the path it gives can point into the
    // temporary directory, which goes away when `dir` leaves scope at the end of main.
    qputenv("APPDATA", QFile::encodeName(dir.path()));
    const QString file = Database::defaultPath();
    const Sizes sizes = Sizes().scaled(scale);

    QElapsedTimer fillTimer;
    fillTimer.start();
    fillDatabase(sizes);
    std::printf("%d companies, %d workers, %d archive rows in %s (filled in %.1f s)\n", sizes.companies,
                sizes.workers, sizes.archives, qPrintable(file), fillTimer.elapsed() / 1000.0);

    // The trailing space lets each case append its WHERE or ORDER BY straight onto this text.
    const QString archivesSql = QStringLiteral(
        "SELECT sa.*, e.name AS employee_name, en.name AS entreprise_name FROM salary_archives sa "
        "LEFT JOIN employees e ON sa.employee_id = e.id LEFT JOIN entreprises en ON sa.entreprise_id = en.id ");
    const DBHelper helper;
    // Each shellSql writes its parameters into the text. For example, month 3 of 2024 becomes the
    // range '2024-03' to '2024-04' plus the strftime checks.
    const QList<Case> cases = {
        {"getAllEmployeesWithEntreprise", [&] { return helper.getAllEmployeesWithEntreprise(); },
         QStringLiteral("SELECT e.id AS employee_id, e.name AS employee_name, e.matricule, e.position, e.salary, "
                        "e.birth_date, e.ccp_account, e.payment_method, e.status, e.nss, e.hire_date, e.irg_regime, "
                        "e.created_at AS employee_created_at, en.name AS entreprise_name, "
                        "en.sigle AS entreprise_sigle, en.address AS entreprise_address, b.name AS branch_name "
                        "FROM employees e LEFT JOIN entreprises en ON e.entreprise_id = en.id "
                        "LEFT JOIN branches b ON e.branch_id = b.id WHERE e.is_archived = 0 ORDER BY e.id DESC")},
        {"getSalaryArchives()", [&] { return helper.getSalaryArchives(); },
         archivesSql + QStringLiteral("ORDER BY sa.created_at DESC")},
        {"getSalaryArchives(month 3, 2024)", [&] { return helper.getSalaryArchives(std::nullopt, 3, 2024); },
         archivesSql + QStringLiteral("WHERE sa.created_at >= '2024-03' AND sa.created_at < '2024-04' AND "
                                      "strftime('%m', sa.created_at) = '03' AND "
                                      "strftime('%Y', sa.created_at) = '2024' ORDER BY sa.created_at DESC")},
    };

    std::printf("median of %d runs, each query through DBHelper then through the shell, interleaved; the shell's\n"
                "start-up (SELECT 1, timed in the same runs) subtracted; wall ms / processor ms\n\n",
                runs);
    std::printf("%-34s %7s %17s %17s %13s\n", "query", "rows", "DBHelper", "sqlite3", "ratio");
    for (const Case &c : cases) {
        // One untimed call through DBHelper gives the rows that the shell's statement is checked
        // against.
        const QList<RowMap> result = waitFor(c.helperCall());
        const qsizetype rows = result.size();
        const QString countSql = QStringLiteral("SELECT count(*) FROM (%1)").arg(c.shellSql);
        // The shell's output is trimmed and read as a number. Text that is not a number reads as
        // 0, which passes only if DBHelper also returned no rows.
        if (shell(file, countSql, true).trimmed().toLongLong() != rows) {
            std::fprintf(stderr, "%s: the shell's statement gives another row count\n", c.name);
            return 1;
        }
        // The same select list: the shell's column names, as "sqlite3 -header" gives them, are the
        // operation's.
        const QString header = QString::fromUtf8(shell(file, c.shellSql + QStringLiteral(" LIMIT 1"), true, {QStringLiteral("-header")}))
                                   .section(QLatin1Char('\n'), 0, 0);
        // With no rows there is no first row to compare against, so an empty result skips the
        // column check.
        if (rows > 0 && header.split(QLatin1Char('|')) != result.first().keys()) {
            std::fprintf(stderr, "%s: the shell's statement selects other columns\n", c.name);
            return 1;
        }
        shell(file, c.shellSql); // warms the caches
        QList<double> helperWall, helperCpu, shellWall, shellCpu;
        // Each run times DBHelper, then the shell's start-up alone, then the query, so all three
        // meet similar conditions. The start-up is taken off the query: a query at 120 ms with a
        // start-up of 20 ms counts as 100 ms.
        for (int i = 0; i < runs; ++i) {
            const Span helper = timed([&] { return waitFor(c.helperCall()); }, processCpuMs);
            // The shell works in a child process, so its processor time comes from the children's
            // usage, not from this process's own clock.
            const Span start = timed([&] { return shell(file, QStringLiteral("SELECT 1")); }, childrenCpuMs);
            const Span query = timed([&] { return shell(file, c.shellSql); }, childrenCpuMs);
            helperWall.append(helper.wall);
            helperCpu.append(helper.cpu);
            shellWall.append(query.wall - start.wall);
            shellCpu.append(query.cpu - start.cpu);
        }
        // Wall and processor medians are taken separately, so the two figures of a pair can come
        // from different runs.
        const Span helper {median(helperWall), median(helperCpu)};
        const Span sqlite {median(shellWall), median(shellCpu)};
        // A ratio above 1 means DBHelper is slower. For example, 50 ms against 25 ms prints 2.00.
        std::printf("%-34s %7lld %8.1f / %6.1f %8.1f / %6.1f %6.2f / %4.2f\n", c.name, qint64(rows), helper.wall,
                    helper.cpu, sqlite.wall, sqlite.cpu, helper.wall / sqlite.wall, helper.cpu / sqlite.cpu);
    }
    return 0;
}
