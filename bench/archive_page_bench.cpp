// The archive browser and the CNAS total on the store benchmark's file (200,000 archive rows):
// opening the page and a filter choice until the first cards are painted, against
// getSalaryArchives alone; the longest stall of the user-interface thread while the list fills and
// is scrolled from top to bottom; the peak memory of the page against the rows themselves (each
// measured in a fresh process); the CNAS total of the largest company against the sqlite3 shell.
//
//   archive_page_bench [--runs N] [--scale F]     (offscreen unless QT_QPA_PLATFORM says otherwise)

#include "app/payroll_app.h"
#include "components/row_combo_box.h"
#include "data/db_helper.h"
#include "screen_bench.h"
#include "screens/archive_page.h"
#include "screens/cnas/dac.h"
#include "support/bench_support.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

namespace {

using namespace bench;

constexpr int filterMonth = 3;
constexpr int scrollSteps = 200;

// A stall: the longest gap between ticks, and the most processor time spent in one.
struct Stall {
    double wall = 0, busy = 0;

    static Stall of(const StallMeter &meter) { return {meter.longestMs(), meter.longestBusyMs()}; }
};

struct PageFigures {
    double open, scroll, filter;
    Stall openStall, scrollStall, filterStall, closeStall;
};

// Drags the scroll bar from top to bottom in even steps, each painted before the next.
double scrollToBottom(StallMeter &meter, QListView *list, PaintWatch &watch)
{
    QScrollBar *bar = list->verticalScrollBar();
    int step = 0;
    return measureUntil(
        meter, [&] { watch.paintedAt = 0; },
        [&] {
            if (watch.paintedAt < 0)
                return false;
            if (step == scrollSteps)
                return true;
            ++step;
            watch.paintedAt = -1;
            bar->setValue(int(qint64(bar->maximum()) * step / scrollSteps));
            return false;
        });
}

PageFigures runPage(Window &window, qsizetype allRows, qsizetype filteredRows)
{
    StallMeter meter;
    PageFigures figures {};
    ArchivePage *page = nullptr;
    std::unique_ptr<PaintWatch> watch;
    figures.open = measureUntil(
        meter,
        [&] {
            page = new ArchivePage;
            watch = std::make_unique<PaintWatch>(page->archiveList(), meter);
            watch->expect(allRows);
            window.layout->addWidget(page);
        },
        [&] { return watch->paintedAt >= 0; });
    figures.openStall = Stall::of(meter);

    figures.scroll = scrollToBottom(meter, page->archiveList(), *watch) / scrollSteps;
    figures.scrollStall = Stall::of(meter);

    watch->expect(filteredRows);
    figures.filter = measureUntil(
        meter, [&] { choose(page->monthChoice(), filterMonth - 1); }, [&] { return watch->paintedAt >= 0; });
    figures.filterStall = Stall::of(meter);

    // Back to every row, then leaving the page: its rows are let go.
    watch->expect(allRows);
    measureUntil(
        meter, [&] { page->clearFiltersButton()->click(); }, [&] { return watch->paintedAt >= 0; });
    measureUntil(
        meter, [&] { delete page; }, [&] { return true; });
    figures.closeStall = Stall::of(meter);
    QThreadPool::globalInstance()->waitForDone(); // the rows let go are freed before the next run
    return figures;
}

// In a child process: the growth of resident memory, in MiB, while holding what `mode` loads.
int measureMemory(const QString &mode)
{
    const double before = residentMiB();
    if (mode == QLatin1String("rows")) {
        const QList<RowMap> rows = waitFor(DBHelper().getSalaryArchives());
        std::printf("%.1f %lld\n", residentMiB() - before, qint64(rows.size()));
        return 0;
    }
    Window window;
    const double shown = residentMiB();
    StallMeter meter;
    ArchivePage *page = new ArchivePage;
    PaintWatch watch(page->archiveList(), meter);
    watch.expect(-1);
    measureUntil(
        meter, [&] { window.layout->addWidget(page); }, [&] { return watch.paintedAt >= 0; });
    scrollToBottom(meter, page->archiveList(), watch);
    std::printf("%.1f %.1f\n", peakResidentMiB() - shown, shown - before);
    return 0;
}

QList<double> childFigures(const QString &mode)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory"), mode});
    child.waitForFinished(-1);
    QList<double> figures;
    for (const QByteArray &word : child.readAllStandardOutput().trimmed().split(' '))
        figures.append(word.toDouble());
    return figures;
}

double dacTotalMs(Window &window, qint64 entrepriseId)
{
    auto *dac = new Dac;
    window.layout->addWidget(dac);
    RowComboBox *combo = dac->companyChoice();
    StallMeter meter;
    measureUntil(
        meter, [] {}, [&] { return combo->count() > 0; });
    const int index = combo->findData(entrepriseId);
    QList<double> times;
    for (int run = 0; run < 8; ++run) {
        dac->totalLabel()->clear();
        const double at = measureUntil(
            meter, [&] { choose(combo, index); }, [&] { return !dac->totalLabel()->text().isEmpty(); });
        if (run > 0) // the first warms the caches
            times.append(at);
    }
    delete dac;
    return median(times);
}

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
                                        QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption scaleOption(QStringLiteral("scale"), QStringLiteral("Fraction of the full data set."),
                                         QStringLiteral("f"), QStringLiteral("1"));
    const QCommandLineOption memoryOption(QStringLiteral("memory"),
                                          QStringLiteral("(internal) measure memory in this process."),
                                          QStringLiteral("rows|page"));
    parser.addOptions({runsOption, scaleOption, memoryOption});
    parser.process(app);
    if (parser.isSet(memoryOption))
        return measureMemory(parser.value(memoryOption));
    const int runs = std::max(1, parser.value(runsOption).toInt());

    QTemporaryDir dir;
    qputenv("APPDATA", QFile::encodeName(dir.path())); // the children inherit it
    const QString file = Database::defaultPath();
    const Sizes sizes = Sizes().scaled(parser.value(scaleOption).toDouble());
    fillDatabase(sizes);
    std::printf("%d archive rows, %d workers, %d companies; platform %s\n", sizes.archives, sizes.workers,
                sizes.companies, qPrintable(QGuiApplication::platformName()));

    const DBHelper helper;
    const qsizetype allRows = waitFor(helper.getSalaryArchives()).size();
    const qsizetype filteredRows = waitFor(helper.getSalaryArchives(std::nullopt, filterMonth)).size();
    if (filteredRows == 0) {
        std::fprintf(stderr, "No archive row was issued in month %d: take a larger --scale (0.2 or more).\n",
                     filterMonth);
        return 1;
    }
    const auto timeQuery = [&](std::optional<int> month) {
        QElapsedTimer timer;
        timer.start();
        waitFor(helper.getSalaryArchives(std::nullopt, month));
        return timer.nsecsElapsed() / 1e6;
    };

    // Each run times the two queries alone right before the page, so that both see the same load
    // of the machine; the ratios are taken run by run.
    Window window;
    QList<double> open, scroll, filter, queryAll, queryFiltered, openRatio, filterRatio;
    QList<Stall> openStall, scrollStall, filterStall, closeStall;
    runPage(window, allRows, filteredRows); // warms the caches
    for (int run = 0; run < runs; ++run) {
        queryAll.append(timeQuery(std::nullopt));
        queryFiltered.append(timeQuery(filterMonth));
        const PageFigures f = runPage(window, allRows, filteredRows);
        open.append(f.open);
        scroll.append(f.scroll);
        filter.append(f.filter);
        openRatio.append(f.open / queryAll.last());
        filterRatio.append(f.filter / queryFiltered.last());
        openStall.append(f.openStall);
        scrollStall.append(f.scrollStall);
        filterStall.append(f.filterStall);
        closeStall.append(f.closeStall);
    }
    // The longest of all runs, and the most processor time of the thread in one stall.
    const auto worst = [](const QList<Stall> &stalls) {
        Stall worst;
        for (const Stall &stall : stalls) {
            worst.wall = qMax(worst.wall, stall.wall);
            worst.busy = qMax(worst.busy, stall.busy);
        }
        return QStringLiteral("stall %1 (busy %2)").arg(worst.wall, 0, 'f', 1).arg(worst.busy, 0, 'f', 1);
    };
    std::printf("\nmedians of %d runs, ms (ratios taken run by run); stalls: the longest of all runs, and\n"
                "the most processor time the thread spent in one\n",
                runs);
    std::printf("opening to first cards   %8.1f   getSalaryArchives()        %8.1f   ratio %.2f   %s\n", median(open),
                median(queryAll), median(openRatio), qPrintable(worst(openStall)));
    std::printf("month %d to first cards   %8.1f   getSalaryArchives(month %d) %8.1f   ratio %.2f   %s\n", filterMonth,
                median(filter), filterMonth, median(queryFiltered), median(filterRatio),
                qPrintable(worst(filterStall)));
    std::printf("scrolling top to bottom  %8.1f per step of %d                        %s\n", median(scroll),
                scrollSteps, qPrintable(worst(scrollStall)));
    std::printf("leaving the page                                                          %s\n",
                qPrintable(worst(closeStall)));

    const QList<double> rows = childFigures(QStringLiteral("rows"));
    const QList<double> page = childFigures(QStringLiteral("page"));
    std::printf("\nmemory, MiB: the %lld rows as returned %.1f; page peak with them %.1f (ratio %.2f); "
                "window before the page %.1f\n",
                qint64(rows.value(1)), rows.value(0), page.value(0), page.value(0) / rows.value(0), page.value(1));

    const QList<RowMap> largest = waitFor(Database::shared().select(QStringLiteral(
        "SELECT entreprise_id, count(*) AS n FROM salary_archives GROUP BY entreprise_id ORDER BY n DESC LIMIT 1")));
    const qint64 entrepriseId = largest.first().value(QStringLiteral("entreprise_id")).toLongLong();
    const double dac = dacTotalMs(window, entrepriseId);
    const QString sumSql
        = QStringLiteral("SELECT SUM(cnas) as total FROM salary_archives WHERE entreprise_id = %1").arg(entrepriseId);
    const double shellStart = medianMs(runs, [&] { return shell(file, QStringLiteral("SELECT 1")); });
    const double shellSum = medianMs(runs, [&] { return shell(file, sumSql); }) - shellStart;
    std::printf("\nDac total of company %lld (%lld rows): %.1f ms; sqlite3 %.1f ms (start-up %.1f less); ratio %.2f\n",
                entrepriseId, largest.first().value(QStringLiteral("n")).toLongLong(), dac, shellSum, shellStart,
                dac / shellSum);
    return 0;
}
