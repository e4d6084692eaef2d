// The payroll's papers on the store benchmark's file (200,000 archive rows), one company made a large
// employer: the archive rows of every 20th worker move to company 1 (10,000 rows, about 5,200 of them
// in 2024). Measures:
// - the register of a month on its page, from the choice of the month to the painted table, against
//   getArchivedPayslips of that month alone;
// - the quarterly figures and the DAS of 2024 of that company (the query and the figures, as the
//   pages work them out) against the sqlite3 shell computing the same sums on the stored columns;
// - the longest stall of the user-interface thread while each of the three pages loads.
//
//   papers_bench [--runs N] [--scale F]     (offscreen unless QT_QPA_PLATFORM says otherwise)

#include "app/payroll_app.h"
#include "components/period_chooser.h"
#include "components/row_combo_box.h"
#include "data/db_helper.h"
#include "data/payroll_settings.h"
#include "data/salary_archive.h"
#include "documents/payroll_papers.h"
#include "screens/cnas/das.h"
#include "screens/payroll/monthly_declarations_page.h"
#include "screens/payroll/paper_table.h"
#include "screens/payroll/payroll_register_page.h"
#include "screen_bench.h"
#include "support/bench_support.h"

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>

namespace {

using namespace bench;

// The company that the UPDATE in main moves rows to and that each page is set to; findData looks
// it up by this value in the company choice.
constexpr qint64 largeEmployer = 1;

// Shows the page and chooses the large employer as the user's click does.
template <typename Page> Page *openPage(Window &window, StallMeter &meter)
{
    auto *page = new Page;
    window.layout->addWidget(page);
    RowComboBox *combo = page->companyChoice();
    // Nothing is started. The meter only runs until the company choice has been filled, so
    // findData can find the company.
    measureUntil(
        meter, [] {}, [&] { return combo->count() > 0; });
    const int index = combo->findData(largeEmployer);
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, a signal Qt sends only on user interaction, so it
    // is emitted by hand as a click would.
    emit combo->activated(index);
    Window::settle(200);
    return page;
}

// One printed line. Each run adds its subject time, baseline time and their ratio, while stall and
// busy keep the largest values over all runs, not medians.
struct Line {
    QList<double> subject, baseline, ratio;
    double stall = 0, busy = 0;

    void add(double s, double b)
    {
        subject.append(s);
        baseline.append(b);
        // The ratio is taken run by run, so its median can differ from the ratio of the medians.
        // For example, runs (10,10), (20,5) and (30,30) give ratios 1, 4 and 1, median 1, while
        // median subject 20 over median baseline 10 gives 2.
        ratio.append(s / b);
    }
    void addStall(const StallMeter &meter)
    {
        stall = qMax(stall, meter.longestMs());
        busy = qMax(busy, meter.longestBusyMs());
    }
    void print(const char *subjectName, const char *baselineName) const
    {
        std::printf("%-34s %8.1f   %-30s %8.1f   ratio %.2f", subjectName, median(subject), baselineName,
                    median(baseline), median(ratio));
        // A line that never had addStall called keeps 0 here and prints without a stall, as the
        // quarter and DAS query lines do.
        if (stall > 0)
            std::printf("   stall %.1f (busy %.1f)", stall, busy);
        std::printf("\n");
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PayrollApp::configure(app);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Runs of each measure."),
                                        QStringLiteral("n"), QStringLiteral("7"));
    const QCommandLineOption scaleOption(QStringLiteral("scale"), QStringLiteral("Fraction of the full data set."),
                                         QStringLiteral("f"), QStringLiteral("1"));
    parser.addOptions({runsOption, scaleOption});
    parser.process(app);
    // Each loop below runs runs + 1 times and drops its first pass, so even a value of 0 gives one
    // counted run.
    const int runs = std::max(1, parser.value(runsOption).toInt());

    QTemporaryDir dir;
    qputenv("APPDATA", QFile::encodeName(dir.path()));
    const QString file = Database::defaultPath();
    const Sizes sizes = Sizes().scaled(parser.value(scaleOption).toDouble());
    fillDatabase(sizes);
    // The move is waited for before any query, so every read that follows sees company 1's extra
    // rows.
    waitFor(Database::shared().execute(
        QStringLiteral("UPDATE salary_archives SET entreprise_id = ? WHERE employee_id % 20 = 0"), {largeEmployer}));
    // Read before any measuring and printed next to the value taken at the end, so other load on
    // the machine during the runs shows up.
    const double loadBefore = loadAverage();

    const DBHelper helper;
    const auto rowsOf = [&](const QString &first, const QString &last) {
        return waitFor(helper.getArchivedPayslips(largeEmployer, first, last));
    };
    // Used only for the header line.
    const qsizetype yearRows = rowsOf(QStringLiteral("2024-01"), QStringLiteral("2024-12")).size();
    std::printf("%d archive rows, %d workers, %d companies; company %lld: %lld rows in 2024; platform %s\n",
                sizes.archives, sizes.workers, sizes.companies, largeEmployer, qint64(yearRows),
                qPrintable(QGuiApplication::platformName()));

    Window window;
    StallMeter meter;

    // The register of a month: the page against its query alone, interleaved, months 2024-01 to -12.
    Line registerLine;
    {
        auto *page = openPage<PayrollRegisterPage>(window, meter);
        PaintWatch watch(page->table(), meter);
        for (int run = 0; run <= runs; ++run) {
            // The month cycles through the year: run 0 takes January, run 11 December, and run 12
            // January again.
            const PayPeriod period {2024, 1 + run % 12};
            const QString month = period.isoText();
            QList<RowMap> rows;
            // The query alone is timed on the same month just before the page loads it; its row
            // count sets what the paint watch waits for.
            const double query = timedMs([&] { rows = rowsOf(month, month); });
            watch.expect(rows.size() + 1);
            // setPeriod starts the load, and the measure ends once the watch records the paint of
            // the expected rows.
            const double shown = measureUntil(
                meter, [&] { page->periodChooser()->setPeriod(period); }, [&] { return watch.paintedAt >= 0; });
            if (run > 0) { // the first warms the caches
                registerLine.add(shown, query);
                registerLine.addStall(meter);
            }
        }
        delete page;
    }

    // The quarterly figures and the DAS: the data path of the pages against the shell.
    const QString quarterSql
        = QStringLiteral(
              "SELECT COUNT(DISTINCT employee_id), SUM(cnas), ROUND(SUM(cnas) * 0.09, 2), ROUND(SUM(cnas) * 0.25, 2), "
              "ROUND(SUM(cnas) * 0.005, 2), SUM(irg) FROM salary_archives "
              "WHERE entreprise_id = %1 AND month BETWEEN '2024-01' AND '2024-03'")
              .arg(largeEmployer);
    // One row per worker, with the four quarters' cnas sums and the year's total, grouped the way
    // the annual declaration groups its entries.
    const QString dasSql
        = QStringLiteral(
              "SELECT e.nss, e.name, e.birth_date, e.hire_date, "
              "SUM(CASE WHEN sa.month <= '2024-03' THEN sa.cnas ELSE 0 END), "
              "SUM(CASE WHEN sa.month BETWEEN '2024-04' AND '2024-06' THEN sa.cnas ELSE 0 END), "
              "SUM(CASE WHEN sa.month BETWEEN '2024-07' AND '2024-09' THEN sa.cnas ELSE 0 END), "
              "SUM(CASE WHEN sa.month >= '2024-10' THEN sa.cnas ELSE 0 END), SUM(sa.cnas) "
              "FROM salary_archives sa LEFT JOIN employees e ON e.id = sa.employee_id "
              "WHERE sa.entreprise_id = %1 AND sa.month BETWEEN '2024-01' AND '2024-12' GROUP BY sa.employee_id")
              .arg(largeEmployer);
    // The rates are requested before the archive query so both can run at once. The figures are
    // worked out on another thread, where rates.result() blocks until the rates are ready.
    const auto quarterFigures = [&] {
        const QFuture<ContributionRates> rates = payroll_settings::contributionRates();
        return waitFor(helper.getArchivedPayslips(largeEmployer, QStringLiteral("2024-01"), QStringLiteral("2024-03"))
                           .then(QtFuture::Launch::Async, [rates](const QList<RowMap> &rows) {
                               return declarationOf(archivedPayslipsOf(rows), rates.result());
                           }));
    };
    // The same path over the whole year, with the per-worker decode run on another thread.
    const auto das = [&] {
        return waitFor(helper.getArchivedPayslips(largeEmployer, QStringLiteral("2024-01"), QStringLiteral("2024-12"))
                           .then(QtFuture::Launch::Async, &annualDeclarationOf));
    };
    Line quarterLine, dasLine;
    QList<double> decodeQuarter, decodeYear;
    // Fetched once, so the decode-only timings below measure the figures without any query.
    const QList<RowMap> quarterRows = rowsOf(QStringLiteral("2024-01"), QStringLiteral("2024-03"));
    const QList<RowMap> yearRowsInHand = rowsOf(QStringLiteral("2024-01"), QStringLiteral("2024-12"));
    shell(file, dasSql); // warms the caches
    for (int run = 0; run <= runs; ++run) {
        const double quarter = timedMs([&] { quarterFigures(); });
        const double year = timedMs([&] { das(); });
        // The shell's start-up is timed in every run and taken off both shell measures.
        const double start = timedMs([&] { shell(file, QStringLiteral("SELECT 1")); });
        const double quarterShell = timedMs([&] { shell(file, quarterSql); }) - start;
        const double dasShell = timedMs([&] { shell(file, dasSql); }) - start;
        // Default rates are passed, and these timings are appended on every pass, the first
        // included.
        decodeQuarter.append(timedMs([&] { declarationOf(archivedPayslipsOf(quarterRows), {}); }));
        decodeYear.append(timedMs([&] { annualDeclarationOf(yearRowsInHand); }));
        if (run > 0) {
            quarterLine.add(quarter, quarterShell);
            dasLine.add(year, dasShell);
        }
    }

    // The stalls of the two other pages while they load the largest company's figures.
    Line quarterPage, dasPage;
    {
        auto *page = openPage<MonthlyDeclarationsPage>(window, meter);
        page->kindChoice()->setCurrentIndex(1);
        Window::settle(200);
        for (int run = 0; run <= runs; ++run) {
            // The quarter's first month cycles through 1, 4, 7 and 10; run 4 comes back to
            // January.
            const PayPeriod period {2024, 1 + 3 * (run % 4)};
            // Clearing the first figure gives the stop condition: the label is empty until the
            // page shows the new quarter's figures.
            page->figureLabels().first()->clear();
            const double shown = measureUntil(
                meter, [&] { page->periodChooser()->setPeriod(period); },
                [&] { return !page->figureLabels().first()->text().isEmpty(); });
            if (run > 0) {
                // The baseline is 1, so the ratio equals the time. Only the time and the stall of
                // this line are printed.
                quarterPage.add(shown, 1);
                quarterPage.addStall(meter);
            }
        }
        delete page;
    }
    {
        auto *page = openPage<Das>(window, meter);
        PaintWatch watch(page->table(), meter);
        // The workers of each year are counted with the same decode the page uses, so the watch
        // waits for the right number of rows to be painted.
        const qsizetype workers2023
            = annualDeclarationOf(rowsOf(QStringLiteral("2023-01"), QStringLiteral("2023-12"))).entries.size();
        const qsizetype workers2024 = annualDeclarationOf(yearRowsInHand).entries.size();
        for (int run = 0; run <= runs; ++run) {
            // The years alternate so that every run changes the period; run 0 shows 2023.
            const int year = run % 2 == 0 ? 2023 : 2024;
            watch.expect((year == 2023 ? workers2023 : workers2024) + 1);
            const double shown = measureUntil(
                meter,
                [&] {
                    page->periodChooser()->setPeriod({year, 1});
                },
                [&] { return watch.paintedAt >= 0; });
            if (run > 0) {
                dasPage.add(shown, 1);
                dasPage.addStall(meter);
            }
        }
        delete page;
    }

    // Stalls are maxima over the counted runs, while times are medians.
    std::printf("\nmedians of %d runs, ms (ratios taken run by run); stalls: the longest of all runs, and the most\n"
                "processor time the thread spent in one; load average %.2f before, %.2f after\n\n",
                runs, loadBefore, loadAverage());
    registerLine.print("register of a month, page", "getArchivedPayslips alone");
    quarterLine.print("quarter figures (query + figures)", "sqlite3 sums");
    dasLine.print("DAS of 2024 (query + figures)", "sqlite3 sums");
    std::printf("figures alone, rows in hand: quarter (%lld rows) %.2f ms, DAS (%lld rows) %.2f ms\n",
                qint64(quarterRows.size()), median(decodeQuarter), qint64(yearRowsInHand.size()), median(decodeYear));
    std::printf("quarter page to its figures %.1f ms, stall %.1f (busy %.1f); DAS page to its painted table %.1f ms, "
                "stall %.1f (busy %.1f)\n",
                median(quarterPage.subject), quarterPage.stall, quarterPage.busy, median(dasPage.subject),
                dasPage.stall, dasPage.busy);
    return 0;
}
