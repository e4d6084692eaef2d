/*
 * Shows one month's payroll register. The archived payslips of the chosen company and month are
 * read, then turned into a register and its table texts on a worker thread, and shown in a single
 * table. The register and its period are kept after each load, and the PDF and CSV exports are
 * built from these kept values, not from the table.
 */
#include "screens/payroll/payroll_register_page.h"

#include "components/period_chooser.h"
#include "data/db_helper.h"
#include "screens/payroll/paper_table.h"

#include <QFuture>

namespace {

// These are the register's column titles, used both for the empty table at start and for every
// loaded table.
const QStringList columnTitles {
    QStringLiteral("الرقم"),         QStringLiteral("الاسم"),          QStringLiteral("المنصب"),
    QStringLiteral("الأجر القاعدي"), QStringLiteral("الأجر الإجمالي"), QStringLiteral("وعاء CNAS"),
    QStringLiteral("اقتطاع CNAS"),   QStringLiteral("الصافي قبل IRG"), QStringLiteral("IRG"),
    QStringLiteral("الصافي للدفع"),  QStringLiteral("ملاحظة")};

} // namespace

PayrollRegisterPage::PayrollRegisterPage(QWidget *parent)
    : PaperPage(QStringLiteral("سجل الأجور"), Exports::PdfAndCsv, parent), m_model(new PaperTableModel(this)),
      m_table(new PaperTableView(m_model))
{
    setObjectName(QStringLiteral("payrollRegisterPage"));
    // The table is empty, with its headers, until the first load.
    m_model->setContent({columnTitles, {}, {}, 0, {}});
    m_table->setObjectName(QStringLiteral("registerTable"));
    m_table->setAccessibleName(QStringLiteral("سجل الأجور"));
    buildLayout(m_table);
}

void PayrollRegisterPage::_loadPaper()
{
    const PayPeriod period = periodChooser()->period();
    // The same month is passed as both bounds, so only that month's payslips are read.
    const QString month = period.isoText();
    // The figures and the table's texts are made on a worker thread, off the interface's.
    load(DBHelper()
             .getArchivedPayslips(*entrepriseId(), month, month)
             .then(QtFuture::Launch::Async, [](const QList<RowMap> &rows) { return Shown(payrollRegisterOf(rows)); }),
         [this, period](const Shown &shown) {
             m_shownPeriod = period;
             showRegister(shown);
         });
}

// This runs inside the asynchronous continuation, so the cells of every entry are built there;
// space for all lines is reserved first.
PayrollRegisterPage::Shown::Shown(PayrollRegister made) : payrollRegister(std::move(made))
{
    table.columnTitles = columnTitles;
    table.lines.reserve(payrollRegister.entries.size());
    for (const PayrollRegister::Entry &entry : std::as_const(payrollRegister.entries))
        table.lines.append(payrollRegister.cells(entry, CellStyle::Shown));
    // An empty register gets no totals line.
    if (!payrollRegister.entries.isEmpty())
        table.totals = payrollRegister.totalCells(CellStyle::Shown);
}

void PayrollRegisterPage::showRegister(const Shown &shown)
{
    // The register is kept for the exports, while the table takes the texts already prepared.
    m_register = shown.payrollRegister;
    m_model->setContent(shown.table);
    // A warning appears only when some payslips could not be read, and their count fills the
    // message.
    const QString status = m_register.unreadable == 0
        ? QString()
        : QStringLiteral("⚠️ كشوف لا تُقرأ عناصرها: %1 (تُحسب بأعمدتها "
                         "المحفوظة، وأجرها الإجمالي واقتطاع CNAS فيها "
                         "«-»)")
              .arg(m_register.unreadable);
    // The first argument says whether any payslip was found; the summary gives their count.
    showOutcome(!m_register.entries.isEmpty(), status,
                QStringLiteral("عدد كشوف الرواتب: %1").arg(m_register.entries.size()));
}

void PayrollRegisterPage::exportPdf()
{
    previewReport(payrollRegisterReport(m_register, company(), m_shownPeriod),
                  fileName(QStringLiteral("livre_de_paie"), m_shownPeriod.isoText()));
}

void PayrollRegisterPage::exportCsv()
{
    saveCsv(fileName(QStringLiteral("livre_de_paie"), m_shownPeriod.isoText()), payrollRegisterCsv(m_register));
}
