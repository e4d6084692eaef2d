#include "screens/payroll/payroll_register_page.h"

#include "components/period_chooser.h"
#include "data/db_helper.h"
#include "screens/payroll/paper_table.h"

#include <QFuture>

namespace {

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
    m_model->setContent({columnTitles, {}, {}, 0, {}});
    m_table->setObjectName(QStringLiteral("registerTable"));
    m_table->setAccessibleName(QStringLiteral("سجل الأجور"));
    buildLayout(m_table);
}

void PayrollRegisterPage::_loadPaper()
{
    const PayPeriod period = periodChooser()->period();
    const QString month = period.isoText();
    load(
        DBHelper().getArchivedPayslips(*entrepriseId(), month, month).then(QtFuture::Launch::Async, &payrollRegisterOf),
        [this, period](const PayrollRegister &payrollRegister) {
            m_shownPeriod = period;
            showRegister(payrollRegister);
        });
}

void PayrollRegisterPage::showRegister(const PayrollRegister &payrollRegister)
{
    m_register = payrollRegister;
    PaperTableModel::Content content {columnTitles, {}, {}, 0, {}};
    content.lines.reserve(m_register.entries.size());
    for (const PayrollRegister::Entry &entry : std::as_const(m_register.entries))
        content.lines.append(m_register.cells(entry, CellStyle::Shown));
    if (!m_register.entries.isEmpty())
        content.totals = m_register.totalCells(CellStyle::Shown);
    m_model->setContent(std::move(content));
    const QString status = m_register.unreadable == 0
        ? QString()
        : QStringLiteral("⚠️ كشوف لا تُقرأ عناصرها: %1 (تُحسب بأعمدتها المحفوظة، وأجرها الإجمالي واقتطاع CNAS فيها "
                         "«-»)")
              .arg(m_register.unreadable);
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
