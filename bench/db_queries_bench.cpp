// Times the two largest reads of the data store through DBHelper against the sqlite3 shell running
// the same statement on the same file. See bench/README.md.

#include "data/db_helper.h"
#include "payroll/element_salaire.h"
#include "payroll/elements_codec.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

struct Sizes {
    int companies = 2000;
    int workers = 20000;
    int archives = 200000;
};

template <typename T> T waitFor(QFuture<T> future)
{
    future.waitForFinished();
    if constexpr (!std::is_void_v<T>)
        return future.result();
}

void execute(const QString &sql, const QVariantList &parameters = {})
{
    waitFor(waitFor(DBHelper::database())->execute(sql, parameters));
}

// Fills the file with generated rows. Half the names are Arabic; the archive rows carry the
// default two-element list in the codec's own encoding, with a base salary that varies by row.
void fill(const Sizes &sizes)
{
    const QString series
        = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
    execute(QStringLiteral("BEGIN"));
    execute(
        QStringLiteral("INSERT INTO entreprises (name, address, activity, sigle, nif, nis, phone, adherent_number) ")
            + series
            + QStringLiteral("SELECT 'Entreprise ' || i, 'Rue ' || i || ', Alger', 'Commerce', 'E' || i, "
                             "printf('%015d', i), printf('%015d', i * 7), '021 00 00 00', printf('%08d', i) FROM n"),
        {sizes.companies});
    execute(QStringLiteral("INSERT INTO branches (entreprise_id, name, address) ") + series
                + QStringLiteral("SELECT 1 + i % ?, 'فرع ' || i, 'Oran' FROM n"),
            {sizes.companies * 2, sizes.companies});
    execute(QStringLiteral("INSERT INTO employees (matricule, branch_id, entreprise_id, name, position, salary, "
                           "birth_date, ccp_account, payment_method) ")
                + series
                + QStringLiteral(
                    "SELECT 'M' || i, CASE WHEN i % 2 = 0 THEN 1 + i % (2 * ?) END, 1 + i % ?, "
                    "CASE WHEN i % 2 = 0 THEN 'عامل رقم ' || i ELSE 'Travailleur ' || i END, "
                    "'Comptable', (20000 + i % 50000) || '', date('1970-01-01', '+' || (i % 12000) || ' days'), "
                    "printf('%010d %02d', i, i % 97), 'CCP' FROM n"),
            {sizes.workers, sizes.companies, sizes.companies});
    const QString elements = encodeElements(defaultElements(QStringLiteral("@base@")));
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

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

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

QByteArray shell(const QString &file, const QString &sql, bool keepOutput = false)
{
    QProcess process;
    if (!keepOutput)
        process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral("sqlite3"), {file, sql});
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        std::fprintf(stderr, "sqlite3 failed: %s\n", process.readAllStandardError().constData());
        std::exit(1);
    }
    return process.readAllStandardOutput();
}

struct Case {
    const char *name;
    std::function<QFuture<QList<RowMap>>()> helperCall;
    QString shellSql; // the statement the operation runs, its parameters written in
};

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
    const int runs = std::max(1, parser.value(runsOption).toInt());
    const double scale = parser.value(scaleOption).toDouble();

    QTemporaryDir dir;
    qputenv("APPDATA", QFile::encodeName(dir.path()));
    const QString file = Database::defaultPath();
    Sizes sizes;
    sizes.companies = std::max(1, int(sizes.companies * scale));
    sizes.workers = std::max(1, int(sizes.workers * scale));
    sizes.archives = std::max(1, int(sizes.archives * scale));

    QElapsedTimer fillTimer;
    fillTimer.start();
    fill(sizes);
    std::printf("%d companies, %d workers, %d archive rows in %s (filled in %.1f s)\n", sizes.companies, sizes.workers,
                sizes.archives, qPrintable(file), fillTimer.elapsed() / 1000.0);

    const QString archivesSql = QStringLiteral(
        "SELECT sa.*, e.name AS employee_name, en.name AS entreprise_name FROM salary_archives sa "
        "LEFT JOIN employees e ON sa.employee_id = e.id LEFT JOIN entreprises en ON sa.entreprise_id = en.id ");
    const DBHelper helper;
    const QList<Case> cases = {
        {"getAllEmployeesWithEntreprise", [&] { return helper.getAllEmployeesWithEntreprise(); },
         QStringLiteral("SELECT e.id AS employee_id, e.name AS employee_name, e.matricule, e.position, e.salary, "
                        "e.birth_date, e.ccp_account, e.payment_method, e.status, "
                        "e.created_at AS employee_created_at, en.name AS entreprise_name, "
                        "en.sigle AS entreprise_sigle, en.address AS entreprise_address, b.name AS branch_name "
                        "FROM employees e LEFT JOIN entreprises en ON e.entreprise_id = en.id "
                        "LEFT JOIN branches b ON e.branch_id = b.id WHERE e.is_archived = 0 ORDER BY e.id DESC")},
        {"getSalaryArchives()", [&] { return helper.getSalaryArchives(); },
         archivesSql + QStringLiteral("ORDER BY sa.created_at DESC")},
        {"getSalaryArchives(month 3, 2024)", [&] { return helper.getSalaryArchives(std::nullopt, 3, 2024); },
         archivesSql
             + QStringLiteral("WHERE strftime('%m', sa.created_at) = '03' AND "
                              "strftime('%Y', sa.created_at) = '2024' ORDER BY sa.created_at DESC")},
    };

    const double shellStart = medianMs(runs, [&] { return shell(file, QStringLiteral("SELECT 1")); });
    std::printf("sqlite3 start-up (SELECT 1), subtracted below: %.1f ms; median of %d runs\n\n", shellStart, runs);
    std::printf("%-34s %8s %12s %12s %7s\n", "query", "rows", "DBHelper ms", "sqlite3 ms", "ratio");
    for (const Case &c : cases) {
        const qsizetype rows = waitFor(c.helperCall()).size();
        const QString countSql = QStringLiteral("SELECT count(*) FROM (%1)").arg(c.shellSql);
        if (shell(file, countSql, true).trimmed().toLongLong() != rows) {
            std::fprintf(stderr, "%s: the shell's statement gives another row count\n", c.name);
            return 1;
        }
        const double helperMs = medianMs(runs, [&] { return waitFor(c.helperCall()); });
        const double shellMs = medianMs(runs, [&] { return shell(file, c.shellSql); }) - shellStart;
        std::printf("%-34s %8lld %12.1f %12.1f %7.2f\n", c.name, qint64(rows), helperMs, shellMs, helperMs / shellMs);
    }
    return 0;
}
