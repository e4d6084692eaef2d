// A month's run ("رواتب الشهر") on a company of 500 workers, in a window of the program's size:
// - the table: from choosing the company to the first paint of the computed table, the part of it
//   after the workers arrive, and the longest stall of the interface meanwhile;
// - the PDF bytes of the 500 payslip pages against 500 bare QPdfWriter pages (the payslip
//   benchmark's yardstick), interleaved, and the PDF's size;
// - the 500 archive rows written in one transaction against the sqlite3 shell running the same 500
//   inserts in one transaction (less the shell's start-up);
// - the whole issue, from the press of "إصدار كشوف الرواتب" to the document handed to the print
//   preview, and the longest stall of the interface meanwhile;
// - a keystroke in a month's variable: from a worker's days of absence committed to the repainted
//   table (that worker and the totals worked out again), over many edits, and the longest stall of
//   the interface meanwhile, the draft being saved after each.
// Every worker has a hire date and two standing elements, and the company a seniority rule.
//
//   pay_run_bench [runs]    offscreen unless QT_QPA_PLATFORM says otherwise; 5 runs by default

#include "app/payroll_app.h"
#include "components/row_combo_box.h"
#include "data/db_helper.h"
#include "data/salary_archive.h"
#include "documents/payslip_document.h"
#include "platform/services.h"
#include "screen_bench.h"
#include "screens/payroll/pay_run_page.h"
#include "screens/payroll/pay_run_table.h"
#include "support/bench_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace bench;

constexpr int workers = 500;

// The print preview's stand-in: it keeps the document it is handed.
class KeptPreview final : public PrintPreview {
public:
    QFuture<void> preview(const QString &, std::shared_ptr<const PrintableDocument> document, const QString &) override
    {
        kept = std::move(document);
        return QtFuture::makeReadyFuture();
    }

    std::shared_ptr<const PrintableDocument> kept;
};

constexpr int edits = 200;

// One company with two branches and 500 workers, half of them with Arabic names, salaries 20000 to
// 69900, hired over twenty years, each with a standing element inside the CNAS base and one outside
// it; the company pays 1% of seniority a year, at most 15%.
qint64 fillCompany()
{
    const qint64 entreprise
        = waitFor(DBHelper().insertEntreprise({{QStringLiteral("name"), QStringLiteral("Sarl Atlas")},
                                               {QStringLiteral("activity"), QStringLiteral("Commerce")},
                                               {QStringLiteral("adherent_number"), QStringLiteral("A-778")}}));
    waitFor(DBHelper().updateEntrepriseIep(entreprise, 1.0, 15.0));
    const qint64 oran = waitFor(DBHelper().insertBranch(
        {{QStringLiteral("entreprise_id"), entreprise}, {QStringLiteral("name"), QStringLiteral("فرع وهران")}}));
    const qint64 setif = waitFor(DBHelper().insertBranch(
        {{QStringLiteral("entreprise_id"), entreprise}, {QStringLiteral("name"), QStringLiteral("Sétif")}}));
    QList<RowMap> rows;
    for (int i = 0; i < workers; ++i) {
        const QString name = i % 2 ? QStringLiteral("Amine Benali %1").arg(i) : QStringLiteral("ياسين بوزيد %1").arg(i);
        rows.append({{QStringLiteral("matricule"), QString::number(i + 1)},
                     {QStringLiteral("entreprise_id"), entreprise},
                     {QStringLiteral("branch_id"), i % 3 == 0 ? QVariant() : QVariant(i % 3 == 1 ? oran : setif)},
                     {QStringLiteral("name"), name},
                     {QStringLiteral("position"), QStringLiteral("Comptable")},
                     {QStringLiteral("salary"), QString::number(20000 + (i % 500) * 100)},
                     {QStringLiteral("ccp_account"), QStringLiteral("0012345 67")},
                     {QStringLiteral("hire_date"), QDate(2006 + i % 20, 1 + i % 12, 1 + i % 28).toString(Qt::ISODate)}});
    }
    waitFor(Database::shared().insertAll(QStringLiteral("employees"), rows));
    QList<RowMap> elements;
    for (const RowMap &worker : waitFor(DBHelper().getEmployeesByEntreprise(entreprise))) {
        const QVariant id = worker.value(QStringLiteral("id"));
        elements.append({{QStringLiteral("employee_id"), id}, {QStringLiteral("position"), 0},
                         {QStringLiteral("name"), QStringLiteral("Prime de rendement")},
                         {QStringLiteral("base"), QStringLiteral("2000")}, {QStringLiteral("taux"), QString()},
                         {QStringLiteral("inside_cnas"), 1}});
        elements.append({{QStringLiteral("employee_id"), id}, {QStringLiteral("position"), 1},
                         {QStringLiteral("name"), QStringLiteral("Panier")}, {QStringLiteral("base"), QStringLiteral("100")},
                         {QStringLiteral("taux"), QStringLiteral("22")}, {QStringLiteral("inside_cnas"), 0}});
    }
    waitFor(Database::shared().insertAll(QStringLiteral("employee_elements"), elements));
    return entreprise;
}

struct TableFigures {
    double painted; // from the choice to the painted table
    double afterLoad; // from the rows' arrival to the painted table
    double stall;
    double busy;
};

// Opens the page, chooses the company and waits for the painted table of 500 computed rows.
TableFigures fillTable(Window &window, StallMeter &meter, PayRunPage *&page)
{
    page = new PayRunPage;
    window.layout->addWidget(page);
    while (page->entrepriseChoice()->count() == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    Window::settle(100);
    PaintWatch watch(page->view(), meter);
    watch.expect(workers);
    double arrived = -1;
    QObject::connect(page->model(), &QAbstractItemModel::modelAboutToBeReset, page,
                     [&] { arrived = meter.elapsedMs(); });
    TableFigures figures {};
    figures.painted = measureUntil(
        meter, [&] { choose(page->entrepriseChoice(), 0); }, [&] { return watch.paintedAt >= 0; });
    figures.afterLoad = watch.paintedAt - arrived;
    figures.stall = meter.longestMs();
    figures.busy = meter.longestBusyMs();
    QObject::disconnect(page->model(), &QAbstractItemModel::modelAboutToBeReset, page, nullptr);
    return figures;
}

// The 500 archive rows and payslip pages of the run as the page makes them.
struct Run {
    QList<RowMap> rows;
    QList<PayslipContent> pages;
};

Run runOf(const PayRunPage &page, const RowMap &entreprise)
{
    Run run;
    const IssueTime issued = IssueTime::now();
    for (const PayRunLine &line : page.model()->checkedLines()) {
        const SalaryArchive archive {line.worker.value(QStringLiteral("id")).toLongLong(),
                                     entreprise.value(QStringLiteral("id")).toLongLong(),
                                     std::nullopt,
                                     line.pay.totals.netBeforeIrg,
                                     line.pay.irgAmount,
                                     line.pay.cnasBase,
                                     line.pay.elements,
                                     issued,
                                     PayPeriod {2026, 3}};
        run.rows.append(salaryArchiveRow(archive));
        run.pages.append(payslipContentOf(line.worker, entreprise, {}, archive));
    }
    return run;
}

// The same inserts as SQL text for the shell, in one transaction.
QString insertScript(const QList<RowMap> &rows)
{
    QString script = QStringLiteral("BEGIN;\n");
    for (const RowMap &row : rows) {
        QStringList columns;
        QStringList values;
        for (const auto &[column, value] : row) {
            columns.append(column);
            if (value.isNull())
                values.append(QStringLiteral("NULL"));
            else if (value.typeId() == QMetaType::QString)
                values.append(QLatin1Char('\'') + value.toString().replace(QLatin1Char('\''), QStringLiteral("''"))
                              + QLatin1Char('\''));
            else
                values.append(QString::number(value.toDouble(), 'g', 17));
        }
        script += QStringLiteral("INSERT INTO salary_archives (%1) VALUES (%2);\n")
                      .arg(columns.join(QLatin1Char(',')), values.join(QLatin1Char(',')));
    }
    return script + QStringLiteral("COMMIT;\n");
}

struct EditFigures {
    double p95; // of the edits, from the commit to the repainted table
    double median;
    double stall;
    double busy;
};

// Types days of absence for worker after worker, each committed as the cell's editor commits it,
// and waits for the table's repaint each time; the draft is saved after each edit.
EditFigures editVariables(PayRunPage *page, StallMeter &meter)
{
    PayRunView *view = page->view();
    PayRunModel *model = page->model();
    PaintWatch watch(view, meter);
    QList<double> times;
    double stall = 0;
    double busy = 0;
    for (int edit = 0; edit < edits; ++edit) {
        const QModelIndex cell = model->index(edit % 4, PayRunModel::AbsenceDays); // rows in view
        watch.expect(workers);
        const double took = measureUntil(
            meter, [&] { model->setData(cell, QString::number(edit % 5 + 1)); }, [&] { return watch.paintedAt >= 0; });
        if (took < 0) {
            std::fprintf(stderr, "the table was not repainted after an edit\n");
            std::exit(1);
        }
        times.append(took);
        stall = std::max(stall, meter.longestMs());
        busy = std::max(busy, meter.longestBusyMs());
    }
    // The drafts still being written are let finish, and their stalls counted too.
    measureUntil(meter, [] {}, [&meter] { return meter.elapsedMs() > 300; });
    std::sort(times.begin(), times.end());
    return {times[int(times.size() * 0.95)], median(times), std::max(stall, meter.longestMs()),
            std::max(busy, meter.longestBusyMs())};
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int runs = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 5;
    QTemporaryDir data;
    qputenv("APPDATA", data.path().toLocal8Bit());
    auto *preview = new KeptPreview;
    services::setPrintPreview(std::unique_ptr<PrintPreview>(preview));
    PayrollApp::configure(application);
    fillCompany();
    const QString file = Database::defaultPath();
    const RowMap entreprise = waitFor(DBHelper().getEntreprises()).first();

    Window window;
    StallMeter meter;
    QList<double> painted, afterLoad, tableStall, tableBusy, editP95, editMedian, editStall, editBusy;
    QList<double> pdf, bare, inserts, shellInserts, issue, issueStall, issueBusy;
    qsizetype pdfSize = 0;
    for (int i = 0; i <= runs; ++i) { // the first run warms the caches and is not counted
        PayRunPage *page = nullptr;
        const TableFigures table = fillTable(window, meter, page);
        const EditFigures edit = editVariables(page, meter);
        const Run run = runOf(*page, entreprise);

        // The PDF of 500 pages, then 500 bare pages.
        QByteArray bytes;
        const double pdfMs = timedMs([&] {
            bytes = PayslipRunDocument(run.pages, QStringLiteral("Fiche de paie"), QStringLiteral("Sarl Atlas"))
                        .pdfBytes();
        });
        const double bareMs = timedMs([] {
            for (int page = 0; page < workers; ++page)
                barePdfPage();
        });

        // The 500 inserts, then the shell's, each followed by the removal of the rows (not timed).
        const auto removeRows
            = [] { waitFor(Database::shared().execute(QStringLiteral("DELETE FROM salary_archives"))); };
        const double insertMs = timedMs([&] { waitFor(DBHelper().insertSalaryArchives(run.rows)); });
        removeRows();
        const QString scriptPath = QDir(data.path()).filePath(QStringLiteral("inserts.sql"));
        QFile script(scriptPath);
        script.open(QIODevice::WriteOnly | QIODevice::Truncate);
        script.write(insertScript(run.rows).toUtf8());
        script.close();
        const double startUpMs = timedMs([&] { shell(file, QStringLiteral("SELECT 1")); });
        const double shellMs = timedMs([&] { shell(file, QStringLiteral(".read ") + scriptPath); }) - startUpMs;
        removeRows();

        // The whole issue through the page.
        preview->kept.reset();
        const double issueMs = measureUntil(
            meter, [&] { page->issueButton()->click(); }, [&] { return preview->kept != nullptr; });
        const double stall = meter.longestMs();
        const double busy = meter.longestBusyMs();
        removeRows();
        delete page;
        Window::settle(50);

        std::printf("run %d: table %.1f ms (after the load %.1f, stall %.1f / busy %.1f); edits p95 %.1f ms (median "
                    "%.1f, stall %.1f / busy %.1f); PDF %.0f ms against %.0f ms (%.2f), %.1f KB; inserts %.1f ms "
                    "against %.1f ms (%.2f); issue %.0f ms, stall %.1f / busy %.1f\n",
                    i, table.painted, table.afterLoad, table.stall, table.busy, edit.p95, edit.median, edit.stall,
                    edit.busy, pdfMs, bareMs, pdfMs / bareMs, bytes.size() / 1024.0, insertMs, shellMs,
                    insertMs / shellMs, issueMs, stall, busy);
        std::fflush(stdout);
        if (i == 0)
            continue;
        painted.append(table.painted);
        afterLoad.append(table.afterLoad);
        tableStall.append(table.stall);
        tableBusy.append(table.busy);
        editP95.append(edit.p95);
        editMedian.append(edit.median);
        editStall.append(edit.stall);
        editBusy.append(edit.busy);
        pdf.append(pdfMs);
        bare.append(bareMs);
        pdfSize = bytes.size();
        inserts.append(insertMs);
        shellInserts.append(shellMs);
        issue.append(issueMs);
        issueStall.append(stall);
        issueBusy.append(busy);
    }
    std::printf("\nMedians of %d runs, %d workers:\n", runs, workers);
    std::printf("table: %.1f ms from the choice to the painted table, %.1f ms after the rows arrive; longest stall "
                "%.1f ms (busy %.1f)\n",
                median(painted), median(afterLoad), median(tableStall), median(tableBusy));
    std::printf("a day of absence typed, %d times: p95 %.1f ms (median %.1f) to the repainted table; longest stall "
                "%.1f ms (busy %.1f), drafts saved\n",
                edits, median(editP95), median(editMedian), median(editStall), median(editBusy));
    std::printf("PDF: %.0f ms against %.0f ms for %d bare pages: ratio %.2f; size %.1f KB (goal %.1f KB)\n",
                median(pdf), median(bare), workers, median(pdf) / median(bare), pdfSize / 1024.0, 25 + 2.0 * workers);
    std::printf("inserts: %.1f ms against %.1f ms for the shell: ratio %.2f\n", median(inserts), median(shellInserts),
                median(inserts) / median(shellInserts));
    std::printf("issue: %.0f ms from the press to the preview; longest stall %.1f ms (busy %.1f)\n", median(issue),
                median(issueStall), median(issueBusy));
    return 0;
}
