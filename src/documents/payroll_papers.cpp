/*
 * Builds three papers from archived payslip rows: the payroll register, the annual declaration of
 * salaries and a declaration summary. The register and the declaration are shown as screen cells,
 * CSV lines and printed table reports. payrollRegisterOf and annualDeclarationOf read the rows
 * into entries and add their amounts into running totals. cells and totalCells write those entries
 * in a CellStyle, and both csvLines and the report functions go through them, so screen, CSV and
 * print share one column order. Each title list and its weight list must have as many entries as
 * the paper's columnCount.
 */
#include "documents/payroll_papers.h"

#include "data/salary_archive.h"
#include "payroll/money.h"

#include <QHash>

namespace {

// Eleven titles, matching PayrollRegister::columnCount: three identity columns, seven amounts from
// amountColumn 3, then the repeated mark.
const QStringList registerTitles {
    QStringLiteral("Matricule"),       QStringLiteral("Nom et prénom"), QStringLiteral("Fonction"),
    QStringLiteral("Salaire de base"), QStringLiteral("Brut"),          QStringLiteral("Assiette CNAS"),
    QStringLiteral("CNAS salarié"),    QStringLiteral("Net avant IRG"), QStringLiteral("IRG"),
    QStringLiteral("Net à payer"),     QStringLiteral("Observation")};
// One weight per register title, 11 in all.
const QList<qreal> registerWeights {5, 12, 8, 7, 7, 7, 6, 7, 6, 7, 5};

// Nine titles matching AnnualDeclaration::columnCount, with the five amounts starting at column 4.
const QStringList dasTitles {
    QStringLiteral("N° SS"),         QStringLiteral("Nom et prénom"), QStringLiteral("Date de naissance"),
    QStringLiteral("Date d'entrée"), QStringLiteral("Assiette T1"),   QStringLiteral("Assiette T2"),
    QStringLiteral("Assiette T3"),   QStringLiteral("Assiette T4"),   QStringLiteral("Total annuel")};
const QList<qreal> dasWeights {9, 14, 7, 7, 7, 7, 7, 7, 8};

QString textOf(const RowMap &row, const char *column)
{
    return row.value(QLatin1String(column)).toString();
}

QString shownText(const QString &text, CellStyle style)
{
    return style == CellStyle::Shown && text.isEmpty() ? QStringLiteral("-") : text;
}

QString amountText(const std::optional<double> &amount, CellStyle style)
{
    // A missing amount is "-" on screen and an empty CSV field. A zero amount is still written as
    // an amount.
    if (!amount)
        return style == CellStyle::Shown ? QStringLiteral("-") : QString();
    return style == CellStyle::Shown ? formatAmount(*amount) : formatAmountDecimalComma(*amount);
}

void appendAmounts(QStringList &cells, const AmountRow &amounts, CellStyle style)
{
    for (const std::optional<double> &amount : amounts)
        cells.append(amountText(amount, style));
}

// Places the totals side by side starting at amountColumn. The register's seven totals fill cells
// 3 to 9 and leave the mark column 10 empty; the DAS's five fill cells 4 to 8.
QStringList totalLine(int columnCount, int amountColumn, const QList<double> &totals, CellStyle style)
{
    QStringList cells(columnCount);
    cells[0] = style == CellStyle::Shown ? QStringLiteral("المجموع") : QStringLiteral("Total");
    for (qsizetype i = 0; i < totals.size(); ++i)
        cells[amountColumn + i] = amountText(totals[i], style);
    return cells;
}

// Fills only the title and the company header. Each caller sets the columns, weights, totals and
// lines itself.
TableReport reportFor(const PaperCompany &company, const QString &title)
{
    TableReport report;
    report.title = title;
    report.entrepriseName = company.name;
    report.nif = company.nif;
    report.nis = company.nis;
    report.adherentNumber = company.adherentNumber;
    return report;
}

// A paper's CSV lines: the column titles, a line per entry, the totals line.
template <typename Paper> QList<QStringList> csvLines(const QStringList &titles, const Paper &paper)
{
    QList<QStringList> lines {titles};
    // Paper must provide entries, cells and totalCells, which PayrollRegister and
    // AnnualDeclaration both do.
    for (const auto &entry : paper.entries)
        lines.append(paper.cells(entry, CellStyle::Csv));
    lines.append(paper.totalCells(CellStyle::Csv));
    return lines;
}

} // namespace

PaperCompany PaperCompany::of(const RowMap &entreprise)
{
    return {textOf(entreprise, "name"), textOf(entreprise, "nif"), textOf(entreprise, "nis"),
            textOf(entreprise, "adherent_number")};
}

QStringList PayrollRegister::cells(const Entry &entry, CellStyle style) const
{
    // The amount cells follow RegisterColumn order. The mark is written only for a repeated
    // payslip; otherwise the last cell is empty.
    QStringList cells {shownText(entry.matricule, style), shownText(entry.name, style),
                       shownText(entry.position, style)};
    appendAmounts(cells, entry.line.amounts, style);
    cells.append(entry.repeated ? repeatedMark : QString());
    return cells;
}

QStringList PayrollRegister::totalCells(CellStyle style) const
{
    return totalLine(columnCount, amountColumn, totals, style);
}

PayrollRegister payrollRegisterOf(const QList<RowMap> &rows)
{
    // payslips and repeated are both read at row index i below, so each must hold one item per
    // row, in row order.
    const QList<ArchivedPayslip> payslips = archivedPayslipsOf(rows);
    const QList<bool> repeated = repeatedPayslips(payslips);

    PayrollRegister result;
    result.entries.reserve(rows.size());
    // The totals are sized to the amount columns before addAmounts adds each line into them.
    result.totals.resize(RegisterColumnCount);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const RegisterLine line = registerLineOf(payslips[i]);
        addAmounts(result.totals, line.amounts);
        // A payslip whose elements cannot be read still gets its line and still adds to the
        // totals. It is only counted in unreadable.
        if (!line.elementsRead)
            ++result.unreadable;
        result.entries.append({textOf(rows[i], "matricule"), textOf(rows[i], "employee_name"),
                               textOf(rows[i], "position"), line, repeated[i]});
    }
    return result;
}

QList<QStringList> payrollRegisterCsv(const PayrollRegister &payrollRegister)
{
    return csvLines(registerTitles, payrollRegister);
}

TableReport payrollRegisterReport(const PayrollRegister &payrollRegister, const PaperCompany &company, PayPeriod period)
{
    TableReport report = reportFor(company, QStringLiteral("Livre de paie - ") + period.frenchTitle());
    report.columnTitles = registerTitles;
    report.columnWeights = registerWeights;
    report.totals = true;
    report.amountColumn = PayrollRegister::amountColumn;
    for (const PayrollRegister::Entry &entry : payrollRegister.entries)
        report.lines.append({payrollRegister.cells(entry, CellStyle::Shown), entry.line.amounts, false});
    return report;
}

QStringList AnnualDeclaration::cells(const Entry &entry, CellStyle style) const
{
    // A missing NSS writes missingNssText in both styles, not "-" or an empty field, so the gap
    // also shows in the CSV file.
    QStringList cells {entry.nss.isEmpty() ? missingNssText : entry.nss, shownText(entry.name, style),
                       shownText(entry.birthDate, style), shownText(entry.hireDate, style)};
    appendAmounts(cells, entry.line.amounts(), style);
    return cells;
}

QStringList AnnualDeclaration::totalCells(CellStyle style) const
{
    return totalLine(columnCount, amountColumn, totals, style);
}

AnnualDeclaration annualDeclarationOf(const QList<RowMap> &rows)
{
    const QList<ArchivedPayslip> payslips = archivedPayslipsOf(rows);
    // Every row of a worker holds the same columns of the worker's own row.
    QHash<qint64, qsizetype> rowOfWorker;
    // insert overwrites an existing key, so each worker maps to its last row. The comment above
    // explains why any of the worker's rows serves.
    for (qsizetype i = 0; i < payslips.size(); ++i)
        rowOfWorker.insert(payslips[i].employeeId, i);
    AnnualDeclaration result;
    // There is one entry per DasLine, in the order dasLinesOf returns them, not one per row.
    for (const DasLine &line : dasLinesOf(payslips)) {
        const RowMap &row = rows[rowOfWorker.value(line.employeeId)];
        const QString nss = textOf(row, "nss").trimmed();
        result.entries.append(
            {nss, textOf(row, "employee_name"), textOf(row, "birth_date"), textOf(row, "hire_date"), line});
        addAmounts(result.totals, line.amounts());
        if (nss.isEmpty())
            ++result.missingNss;
    }
    return result;
}

QList<QStringList> annualDeclarationCsv(const AnnualDeclaration &declaration)
{
    return csvLines(dasTitles, declaration);
}

TableReport annualDeclarationReport(const AnnualDeclaration &declaration, const PaperCompany &company, int year)
{
    TableReport report = reportFor(company, QStringLiteral("DAS - Déclaration annuelle des salaires %1").arg(year));
    report.columnTitles = dasTitles;
    report.columnWeights = dasWeights;
    report.totals = true;
    report.amountColumn = AnnualDeclaration::amountColumn;
    for (const AnnualDeclaration::Entry &entry : declaration.entries)
        report.lines.append({declaration.cells(entry, CellStyle::Shown), entry.line.amounts(), entry.nss.isEmpty()});
    return report;
}

TableReport declarationSummaryReport(const DeclarationFigures &figures, const ContributionRates &rates,
                                     const PaperCompany &company, const PayPeriodRange &period)
{
    // Any span other than a quarter is titled as a monthly declaration.
    const QString kind = period.span == PayPeriodRange::Span::Quarter ? QStringLiteral("Déclaration trimestrielle")
                                                                      : QStringLiteral("Déclaration mensuelle");
    TableReport report = reportFor(company, kind + QStringLiteral(" - ") + period.frenchTitle());
    report.orientation = QPageLayout::Portrait;
    report.columnTitles = {QStringLiteral("Désignation"), QStringLiteral("Montant")};
    report.columnWeights = {3, 1};
    // Each line has a label cell and a value cell and no amounts. report.totals is left at its
    // default here.
    const auto line = [&report](const QString &label, const QString &value) {
        report.lines.append({{label, value}, {}, false});
    };
    line(QStringLiteral("Nombre de salariés"), QString::number(figures.workers));
    line(QStringLiteral("Assiette des cotisations CNAS"), formatAmount(figures.cnasBase));
    line(QStringLiteral("Quote-part salariale"), formatAmount(figures.workerShare));
    // The employer and social-works rates are written inside their labels through QString::arg.
    line(QStringLiteral("Quote-part patronale (%1)").arg(rates.employer), formatAmount(figures.employerShare));
    line(QStringLiteral("Œuvres sociales (%1)").arg(rates.socialWorks), formatAmount(figures.socialWorksShare));
    line(QStringLiteral("Total dû à la CNAS"), formatAmount(figures.totalDue));
    line(QStringLiteral("IRG retenu sur salaires (G50)"), formatAmount(figures.irg));
    // The line counting unreadable payslips is added only when there is at least one.
    if (figures.unreadable > 0)
        line(QStringLiteral("Fiches aux éléments illisibles (quote-part salariale non comptée)"),
             QString::number(figures.unreadable));
    return report;
}
