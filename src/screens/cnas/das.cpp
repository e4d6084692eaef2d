/*
 * Builds the yearly DAS declaration: a nine-column paper table, a red count of workers without a
 * social security number, and PDF and CSV exports. A load fetches the chosen company's archived
 * payslips for the whole chosen year. It then turns them into a declaration and its table texts on
 * a worker thread, and shows the result on the interface thread. The year of the last load is kept
 * separately from the chooser, so exports title and name the year that is on screen even after the
 * chooser has changed.
 */
#include "screens/cnas/das.h"

#include "components/period_chooser.h"
#include "components/theme.h"
#include "data/db_helper.h"
#include "screens/payroll/paper_table.h"

#include <QFuture>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QStringList columnTitles {QStringLiteral("رقم الضمان الاجتماعي"),
                                QStringLiteral("الاسم"),
                                QStringLiteral("تاريخ الميلاد"),
                                QStringLiteral("تاريخ التوظيف"),
                                QStringLiteral("T1"),
                                QStringLiteral("T2"),
                                QStringLiteral("T3"),
                                QStringLiteral("T4"),
                                QStringLiteral("المجموع السنوي")};

} // namespace

Das::Das(QWidget *parent)
    : PaperPage(QStringLiteral("التصريح السنوي DAS"), Exports::PdfAndCsv, parent), m_missingNss(new QLabel),
      m_model(new PaperTableModel(this)), m_table(new PaperTableView(m_model))
{
    setObjectName(QStringLiteral("das"));
    // The chooser picks whole years, because the declaration is annual.
    periodChooser()->setSpan(PayPeriodRange::Span::Year);

    m_missingNss->setObjectName(QStringLiteral("missingNssLabel"));
    m_missingNss->setFont(theme::cairo(15, true));
    QPalette red = m_missingNss->palette();
    red.setColor(QPalette::WindowText, theme::errorColor);
    m_missingNss->setPalette(red);
    // The count stays hidden until a load finds a worker without a number.
    m_missingNss->hide();

    // An empty table with only the column titles shows the headers before the first load.
    m_model->setContent({columnTitles, {}, {}, 0, {}});
    m_table->setObjectName(QStringLiteral("dasTable"));
    m_table->setAccessibleName(QStringLiteral("التصريح السنوي DAS"));

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(m_missingNss);
    column->addWidget(m_table, 1);
    buildLayout(content);
}

void Das::_loadPaper()
{
    // Only the year is taken from the chooser; wholeYear rebuilds the full range, and its first
    // and last days are sent as ISO text.
    const int year = periodChooser()->range().year;
    const PayPeriodRange range = PayPeriodRange::wholeYear(year);
    // The lines and the table's texts are made on a worker thread, off the interface's.
    load(DBHelper()
             .getArchivedPayslips(*entrepriseId(), range.first().isoText(), range.last().isoText())
             .then(QtFuture::Launch::Async, [](const QList<RowMap> &rows) { return Shown(annualDeclarationOf(rows)); }),
         [this, year](const Shown &shown) {
             // The shown year changes only when the data arrives, so the exports always match the
             // table.
             m_shownYear = year;
             showDeclaration(shown);
         });
}

Das::Shown::Shown(AnnualDeclaration made) : declaration(std::move(made))
{
    table.columnTitles = columnTitles;
    table.lines.reserve(declaration.entries.size());
    // There is one table line per entry, and an entry is flagged when its social security number
    // is empty.
    for (const AnnualDeclaration::Entry &entry : std::as_const(declaration.entries)) {
        table.lines.append(declaration.cells(entry, CellStyle::Shown));
        table.flagged.append(entry.nss.isEmpty());
    }
    // An empty year gets no totals row.
    if (!declaration.entries.isEmpty())
        table.totals = declaration.totalCells(CellStyle::Shown);
}

void Das::showDeclaration(const Shown &shown)
{
    m_declaration = shown.declaration;
    m_model->setContent(shown.table);
    m_missingNss->setText(QStringLiteral("عمال بدون رقم الضمان الاجتماعي: %1").arg(m_declaration.missingNss));
    // The text is always set but shown only when at least one number is missing. With 12 workers
    // and 2 missing, the summary reads "عدد العمال: 12، عمال بدون رقم الضمان الاجتماعي: 2".
    m_missingNss->setVisible(m_declaration.missingNss > 0);
    QString summary = QStringLiteral("عدد العمال: %1").arg(m_declaration.entries.size());
    if (m_declaration.missingNss > 0)
        summary += QStringLiteral("، ") + m_missingNss->text();
    // The outcome is passed whether any entry exists, together with that summary.
    showOutcome(!m_declaration.entries.isEmpty(), QString(), summary);
}

void Das::exportPdf()
{
    // Both exports use the stored declaration and the shown year; the file name is made from "das"
    // and that year's digits.
    previewReport(annualDeclarationReport(m_declaration, company(), m_shownYear),
                  fileName(QStringLiteral("das"), QString::number(m_shownYear)));
}

void Das::exportCsv()
{
    saveCsv(fileName(QStringLiteral("das"), QString::number(m_shownYear)), annualDeclarationCsv(m_declaration));
}
