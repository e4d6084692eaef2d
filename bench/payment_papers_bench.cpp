// The payment papers of a month ("الدفع") on the store benchmark's file (200,000 archive rows), one
// company made an employer of 500 workers paid in March 2026, half by CCP and half by bank transfer:
// - the page, from the choice of the month to the painted CCP list, against the month's statement
//   (the one DBHelper::getMonthPayments runs) in the sqlite3 shell, less the shell's start-up;
// - the PDF of the order of transfer with its 500 listed transfers against as many bare QPdfWriter
//   pages as it has;
// - the longest stall of the user-interface thread while the page fills.
//
//   payment_papers_bench [--runs N] [--scale F]     (offscreen unless QT_QPA_PLATFORM says otherwise)

#include "app/payroll_app.h"
#include "components/period_chooser.h"
#include "components/row_combo_box.h"
#include "data/db_helper.h"
#include "documents/payment_papers.h"
#include "screen_bench.h"
#include "screens/payroll/payment_page.h"
#include "support/bench_support.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

using namespace bench;

constexpr qint64 employer = 1;
constexpr int workers = 500;
const PayPeriod paid {2026, 3};
const PayPeriod unpaid {2026, 2};

// The first 500 workers join the employer, half with a CCP account and half with a RIB, and each is
// paid for March 2026.
void makeEmployer()
{
    waitFor(Database::shared().execute(
        QStringLiteral("UPDATE employees SET entreprise_id = ?, "
                       "payment_method = CASE WHEN id % 2 = 0 THEN 'CCP' ELSE 'Bancaire' END, "
                       "ccp_account = CASE WHEN id % 2 = 0 THEN printf('%010d 42', id) "
                       "ELSE printf('00200123%012d', id) END WHERE id <= ?"),
        {employer, workers}));
    QList<RowMap> rows;
    for (int id = 1; id <= workers; ++id)
        rows.append({{QStringLiteral("employee_id"), id},
                     {QStringLiteral("entreprise_id"), employer},
                     {QStringLiteral("salary"), 30000.0 + id},
                     {QStringLiteral("irg"), 1000.0},
                     {QStringLiteral("cnas"), 32000.0},
                     {QStringLiteral("net_salary"), 29000.0 + id},
                     {QStringLiteral("month"), paid.isoText()},
                     {QStringLiteral("created_at"), QStringLiteral("2026-03-30 10:00:00")}});
    waitFor(Database::shared().insertAll(QStringLiteral("salary_archives"), rows));
}

// The page's data as the shell reads it.
QString monthSql()
{
    return QStringLiteral(
               "SELECT sa.id, sa.employee_id, sa.net_salary, "
               "COALESCE((SELECT SUM(a.amount) FROM salary_advances a WHERE a.archive_id = sa.id), 0), "
               "e.matricule, e.name, e.payment_method, e.ccp_account "
               "FROM (SELECT id, employee_id, net_salary, ROW_NUMBER() OVER (PARTITION BY employee_id "
               "ORDER BY created_at DESC, id DESC) AS latest "
               "FROM salary_archives WHERE entreprise_id = %1 AND month = '%2') sa "
               "LEFT JOIN employees e ON e.id = sa.employee_id WHERE sa.latest = 1")
        .arg(employer)
        .arg(paid.isoText());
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
                                        QStringLiteral("n"), QStringLiteral("7"));
    const QCommandLineOption scaleOption(QStringLiteral("scale"), QStringLiteral("Fraction of the full data set."),
                                         QStringLiteral("f"), QStringLiteral("1"));
    parser.addOptions({runsOption, scaleOption});
    parser.process(app);
    const int runs = std::max(1, parser.value(runsOption).toInt());

    QTemporaryDir dir;
    qputenv("APPDATA", QFile::encodeName(dir.path()));
    const QString file = Database::defaultPath();
    fillDatabase(Sizes().scaled(parser.value(scaleOption).toDouble()));
    makeEmployer();
    std::printf("load average %.2f at the start; platform %s\n", loadAverage(),
                qPrintable(QGuiApplication::platformName()));

    Window window;
    StallMeter meter;
    auto *page = new PaymentPage;
    window.layout->addWidget(page);
    RowComboBox *companies = page->companyChoice();
    measureUntil(meter, [] {}, [&] { return companies->count() > 0; });
    page->periodChooser()->setPeriod(unpaid);
    choose(companies, companies->findData(employer));
    Window::settle(200);

    // The page against the shell, one after the other in each run; the first run warms the caches.
    QList<double> shown, shell, ratios, stalls, busy;
    PaintWatch watch(page->table(MonthPayments::Ccp), meter);
    for (int run = 0; run <= runs; ++run) {
        page->periodChooser()->setPeriod(unpaid);
        Window::settle(100);
        const double start = timedMs([&] { bench::shell(file, QStringLiteral("SELECT 1")); });
        const double query = timedMs([&] { bench::shell(file, monthSql()); }) - start;
        watch.expect(-1);
        const double filled = measureUntil(
            meter, [&] { page->periodChooser()->setPeriod(paid); }, [&] { return watch.paintedAt >= 0; });
        if (run == 0)
            continue;
        shown.append(filled);
        shell.append(query);
        ratios.append(filled / query);
        stalls.append(meter.longestMs());
        busy.append(meter.longestBusyMs());
    }

    // The order and its lists against bare pages of the same count.
    const RowMap entreprise = *waitFor(DBHelper().getEntrepriseById(employer));
    const MonthPayments payments = monthPaymentsOf(waitFor(DBHelper().getMonthPayments(employer, paid.isoText())));
    QList<double> pdf, bare, pdfRatios;
    int pages = 0;
    qsizetype size = 0;
    for (int run = 0; run <= runs; ++run) {
        QByteArray bytes;
        const double made = timedMs([&] {
            bytes = PaymentOrderDocument(payments, OrderingCompany::of(entreprise), PaperCompany::of(entreprise), paid)
                        .pdfBytes();
        });
        pages = int(bytes.count("/Type /Page") - bytes.count("/Type /Pages"));
        const double bareMs = timedMs([&] {
            for (int page = 0; page < pages; ++page)
                barePdfPage();
        });
        size = bytes.size();
        if (run == 0)
            continue;
        pdf.append(made);
        bare.append(bareMs);
        pdfRatios.append(made / bareMs);
    }

    std::printf("page: %.1f ms from the month's choice to the painted list against %.1f ms for the shell: "
                "ratio %.2f (goal 1.3); longest stall %.1f ms (busy %.1f)\n",
                median(shown), median(shell), median(ratios), median(stalls), median(busy));
    std::printf("order: %d transfers on %d pages, %.0f ms against %.0f ms for as many bare pages: ratio %.2f "
                "(goal 1.5); %.1f KB\n",
                payments.transfers(), pages, median(pdf), median(bare), median(pdfRatios), size / 1024.0);
    std::printf("load average %.2f at the end\n", loadAverage());
    delete page;
    return 0;
}
