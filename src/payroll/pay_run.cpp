/*
 * Builds one worker's monthly payslip from the run's template and what the worker brings.
 * workerElements sorts the template around its first CNAS row and adds the base salary, the IEP,
 * the standing elements and the month's variables above or below that row. It then places the CNAS
 * row, its base taken from everything above it. workerPay totals that list and works out the
 * income tax. serviceYears and iepPercent produce the percentage that WorkerMonth carries.
 * minimumWageOn and minimumWageBase give the two sides of the minimum-wage comparison.
 */
#include "payroll/pay_run.h"

#include "payroll/money.h"

#include <algorithm>

namespace {

// A computed amount is stored as the element's base, rounded to the cent before formatting, with
// an empty rate.
ElementSalaire amountElement(const QString &name, double amount)
{
    return {name, formatAmount(round2(amount)), QString()};
}

} // namespace

QString absenceElementName(double days)
{
    return QStringLiteral("Retenue absence (%1 j)").arg(formatQuantity(days));
}

QString overtimeElementName(double hours)
{
    return QStringLiteral("Heures supplémentaires (%1 h)").arg(formatQuantity(hours));
}

int serviceYears(QDate hireDate, int priorYears, PayPeriod month)
{
    // The last day is the first of the next month less a day: for February 2024 it is 29 February
    // 2024.
    const QDate lastDay = month.firstDay().addMonths(1).addDays(-1);
    int years = 0;
    if (hireDate.isValid() && hireDate <= lastDay) {
        // For example, hired 15 March 2020: for March 2024 the last day is 31 March and 2020-03-15
        // plus 4 years falls on or before it, so 4 years. For February 2024 it falls after the
        // 29th, so 3 years.
        years = lastDay.year() - hireDate.year();
        if (hireDate.addYears(years) > lastDay) // QDate moves 29 February to the 28th
            --years;
    }
    // Negative prior years count as zero.
    return years + std::max(priorYears, 0);
}

std::optional<double> iepPercent(const IepRule &rule, int years)
{
    if (!rule.ratePerYear)
        return std::nullopt;
    // For example, a rate of 1 with 20 years gives 20, and a cap of 16 lowers that to 16.
    const double percent = years * *rule.ratePerYear;
    return rule.cap ? std::min(percent, *rule.cap) : percent;
}

QList<ElementSalaire> workerElements(const QList<ElementSalaire> &templateElements, const WorkerMonth &month,
                                     const PayRules &rules)
{
    const double base = month.baseSalary;
    QList<ElementSalaire> aboveCnas;
    QList<ElementSalaire> belowCnas;
    std::optional<ElementSalaire> cnas;
    double iep = 0;
    // Each element is a copy, so the caller's template is left unchanged.
    for (ElementSalaire element : templateElements) {
        element.perWorker = false;
        if (element.isSalaireBase) {
            element.base = formatAmount(base);
            aboveCnas.append(element);
            // The IEP row comes right after the base salary; its amount is kept because the
            // absence deduction takes it into account.
            if (month.iepPercent) {
                const ElementSalaire iepElement {iepElementName, formatAmount(base),
                                                 formatQuantity(*month.iepPercent) + QLatin1Char('%')};
                iep = elementAmount(iepElement);
                aboveCnas.append(iepElement);
            }
        } else if (element.isCnas && !cnas) {
            cnas = element;
        } else {
            (cnas ? belowCnas : aboveCnas).append(element);
        }
    }
    // Standing elements come after all template elements on their side of the CNAS row.
    for (const StandingElement &standing : month.standing)
        (standing.insideCnas ? aboveCnas : belowCnas).append(standing.element);
    // The month's variables, last inside the CNAS base.
    if (month.overtimeHours > 0)
        aboveCnas.append(amountElement(overtimeElementName(month.overtimeHours),
                                       base / legalMonthHours * (1 + rules.overtimeRate) * month.overtimeHours));
    // Any non-zero bonus adds a row, a negative one included.
    if (month.bonus != 0)
        aboveCnas.append(amountElement(bonusElementName, month.bonus));
    // A divisor of zero or less adds no absence row, which keeps the division defined. For
    // example, base 30000, IEP 3000, 2 days and divisor 30 give −2200.
    if (month.absenceDays > 0 && rules.absenceDivisor > 0)
        aboveCnas.append(amountElement(absenceElementName(month.absenceDays),
                                       -(base + iep) * month.absenceDays / rules.absenceDivisor));

    QList<ElementSalaire> elements = aboveCnas;
    // Without a CNAS row in the template nothing is inserted, and the elements below are only the
    // standing ones outside the CNAS base.
    if (cnas) {
        elements.append(*cnas);
        // The base is filled from the list up to the CNAS row's own index, so it covers exactly
        // the rows above it.
        elements.last().base = filledCnasBase(elements, elements.size() - 1);
    }
    elements += belowCnas;
    return elements;
}

WorkerPay workerPay(const QList<ElementSalaire> &templateElements, const WorkerMonth &month, const PayRules &rules)
{
    WorkerPay pay;
    pay.elements = workerElements(templateElements, month, rules);
    pay.totals = calculateTotals(pay.elements);
    pay.cnasBase = cnasBase(pay.elements);
    // Only the tax is rounded here; the totals stay as calculateTotals returns them.
    pay.irgAmount = round2(incomeTax(pay.totals.netBeforeIrg, rules.scheme, month.regime).irg);
    return pay;
}

std::optional<double> minimumWageOn(const QList<MinimumWage> &wages, QDate day)
{
    std::optional<MinimumWage> inForce;
    for (const MinimumWage &wage : wages) {
        // The list need not be sorted. Of several wages with the same latest date, the first in
        // the list is kept, since a later one must be strictly newer.
        if (wage.from <= day && (!inForce || wage.from > inForce->from))
            inForce = wage;
    }
    if (!inForce)
        return std::nullopt;
    return inForce->amount;
}

double minimumWageBase(double baseSalary, const QList<StandingElement> &standing)
{
    double total = baseSalary;
    for (const StandingElement &element : standing) {
        // Standing elements outside the CNAS base are not counted.
        if (element.insideCnas)
            total += elementAmount(element.element);
    }
    return total;
}
