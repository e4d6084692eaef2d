/*
 * Turns archived payslips into pay-register rows and declaration figures. registerLineOf builds a
 * row of optional amounts per payslip, keeping the stored totals and re-deriving the rest from the
 * decoded elements. declarationOf sums those rows into one set of figures, and dasLinesOf gathers
 * each worker's CNAS bases by quarter.
 */
#include "payroll/pay_register.h"

#include "payroll/elements_codec.h"
#include "payroll/money.h"
#include "payroll/pay_calculation.h"
#include "payroll/pay_period.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// The base of the first element flagged as base salary, read as readBase reads it; nullopt when no
// element carries the flag.
std::optional<double> baseSalaryOf(const QList<ElementSalaire> &elements)
{
    const auto base = std::find_if(elements.begin(), elements.end(),
                                   [](const ElementSalaire &element) { return element.isSalaireBase; });
    if (base == elements.end())
        return std::nullopt;
    return readBase(base->base);
}

} // namespace

void addAmounts(QList<double> &sums, const AmountRow &row)
{
    // Grows the sums to the row's length with zeros so rows of any length can be added; an absent
    // amount adds 0.
    if (sums.size() < row.size())
        sums.resize(row.size());
    for (qsizetype i = 0; i < row.size(); ++i)
        sums[i] += row[i].value_or(0);
}

RegisterLine registerLineOf(const ArchivedPayslip &payslip)
{
    RegisterLine line;
    line.amounts.resize(RegisterColumnCount);
    line.amounts[CnasBase] = payslip.cnasBase;
    line.amounts[NetBeforeIrg] = payslip.netBeforeIrg;
    line.amounts[Irg] = payslip.irg;
    line.amounts[NetPay] = payslip.netPay;
    // When the elements text does not decode, the columns derived from it stay absent and
    // elementsRead is not set; the stored columns are kept either way.
    if (const std::optional<QList<ElementSalaire>> elements = decodeElements(payslip.elements)) {
        const PayTotals totals = calculateTotals(*elements);
        line.amounts[BaseSalary] = baseSalaryOf(*elements);
        line.amounts[Gross] = totals.totalGains;
        line.amounts[WorkerCnas] = totals.totalDeductions; // only CNAS elements deduct
        line.elementsRead = true;
    }
    return line;
}

QList<bool> repeatedPayslips(const QList<ArchivedPayslip> &payslips)
{
    // Keyed by employee id and month text, so every copy of a repeated pair is flagged, the first
    // one included; the result lines up with the input by index.
    QHash<std::pair<qint64, QString>, int> counts;
    for (const ArchivedPayslip &payslip : payslips)
        ++counts[{payslip.employeeId, payslip.month}];
    QList<bool> repeated;
    repeated.reserve(payslips.size());
    for (const ArchivedPayslip &payslip : payslips)
        repeated.append(counts.value({payslip.employeeId, payslip.month}) > 1);
    return repeated;
}

DeclarationFigures declarationOf(const QList<ArchivedPayslip> &payslips, const ContributionRates &rates)
{
    DeclarationFigures figures;
    QSet<qint64> workers;
    QList<double> sums;
    for (const ArchivedPayslip &payslip : payslips) {
        const RegisterLine line = registerLineOf(payslip);
        addAmounts(sums, line.amounts);
        workers.insert(payslip.employeeId);
        if (!line.elementsRead)
            ++figures.unreadable;
    }
    figures.workers = int(workers.size());
    figures.payslips = int(payslips.size());
    // With no payslips the sums stay empty and indexing them would go out of range, so the figures
    // keep their defaults.
    if (sums.isEmpty())
        return figures;
    figures.cnasBase = round2(sums[CnasBase]);
    // A payslip whose elements do not decode adds nothing to the worker share.
    figures.workerShare = round2(sums[WorkerCnas]);
    figures.irg = round2(sums[Irg]);
    // The shares come from the rounded base and the rate text: "26%" on 100000.00 gives 26000.
    figures.employerShare = round2(parseValue(rates.employer, figures.cnasBase));
    figures.socialWorksShare = round2(parseValue(rates.socialWorks, figures.cnasBase));
    figures.totalDue = round2(figures.workerShare + figures.employerShare + figures.socialWorksShare);
    return figures;
}

AmountRow DasLine::amounts() const
{
    AmountRow row(quarterBases.begin(), quarterBases.end());
    row.append(yearTotal);
    return row;
}

QList<DasLine> dasLinesOf(const QList<ArchivedPayslip> &payslips)
{
    QList<DasLine> lines;
    QHash<qint64, qsizetype> lineOfWorker;
    for (const ArchivedPayslip &payslip : payslips) {
        const std::optional<PayPeriod> period = PayPeriod::fromIsoText(payslip.month);
        if (!period)
            continue;
        // Lines follow the order in which workers first appear; the hash holds each worker's index
        // in lines.
        auto found = lineOfWorker.constFind(payslip.employeeId);
        if (found == lineOfWorker.constEnd()) {
            found = lineOfWorker.insert(payslip.employeeId, lines.size());
            lines.append({payslip.employeeId, {}, 0});
        }
        DasLine &line = lines[*found];
        // A month of "2026-05" falls in quarter 2 and adds to quarterBases[1]; only the quarter is
        // taken from the month, and its year is not consulted.
        line.quarterBases[period->quarter() - 1] += payslip.cnasBase;
        line.yearTotal += payslip.cnasBase;
    }
    return lines;
}
