/*
 * Converts database rows into the pay arithmetic's types and back: employee_elements rows to and
 * from standing elements, a company row to its seniority rule, minimum_wages rows to dated
 * amounts, and an employees row with those pieces to a worker's month.
 */
#include "data/worker_pay_rows.h"

namespace worker_pay_rows {

namespace {

// Keeps a null column apart from 0, so that a company with no rate or cap gets no value rather
// than a zero.
std::optional<double> numberIn(const RowMap &row, const QString &column)
{
    const QVariant value = row.value(column);
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

} // namespace

StandingElement standingElementOf(const RowMap &row)
{
    // A null inside_cnas reads as 0, so the element counts as outside the CNAS base.
    return {{row.value(QStringLiteral("name")).toString(), row.value(QStringLiteral("base")).toString(),
             row.value(QStringLiteral("taux")).toString()},
            row.value(QStringLiteral("inside_cnas")).toInt() != 0};
}

RowMap rowOf(const StandingElement &element)
{
    // The row holds no employee_id or position; whoever stores it supplies them.
    return {{QStringLiteral("name"), element.element.name},
            {QStringLiteral("base"), element.element.base},
            {QStringLiteral("taux"), element.element.taux},
            {QStringLiteral("inside_cnas"), element.insideCnas ? 1 : 0}};
}

QList<RowMap> rowsOf(const QList<StandingElement> &elements)
{
    QList<RowMap> rows;
    rows.reserve(elements.size());
    for (const StandingElement &element : elements)
        rows.append(rowOf(element));
    return rows;
}

QList<StandingElement> standingElementsOf(const QList<RowMap> &rows)
{
    QList<StandingElement> elements;
    elements.reserve(rows.size());
    for (const RowMap &row : rows)
        elements.append(standingElementOf(row));
    return elements;
}

QHash<qint64, QList<StandingElement>> standingElementsByWorker(const QList<RowMap> &rows)
{
    QHash<qint64, QList<StandingElement>> byWorker;
    for (const RowMap &row : rows)
        byWorker[row.value(QStringLiteral("employee_id")).toLongLong()].append(standingElementOf(row));
    return byWorker;
}

IepRule iepRuleOf(const RowMap &entreprise)
{
    return {numberIn(entreprise, QStringLiteral("iep_rate")), numberIn(entreprise, QStringLiteral("iep_cap"))};
}

QList<MinimumWage> minimumWagesOf(const QList<RowMap> &rows)
{
    QList<MinimumWage> wages;
    for (const RowMap &row : rows) {
        // A start_date that is not an ISO date leaves its row out; the rest keep the rows' order,
        // unsorted.
        const QDate from = QDate::fromString(row.value(QStringLiteral("start_date")).toString(), Qt::ISODate);
        if (from.isValid())
            wages.append({from, row.value(QStringLiteral("amount")).toDouble()});
    }
    return wages;
}

WorkerMonth workerMonthOf(const RowMap &worker, double baseSalary, const IepRule &rule, PayPeriod month,
                          const QList<StandingElement> &standing)
{
    WorkerMonth pay;
    pay.baseSalary = baseSalary;
    pay.regime = irgRegimeOf(worker.value(QStringLiteral("irg_regime")).toString());
    const QDate hired = QDate::fromString(worker.value(QStringLiteral("hire_date")).toString(), Qt::ISODate);
    // A null prior_years reads as 0 and adds no years.
    pay.iepPercent = iepPercent(rule, serviceYears(hired, worker.value(QStringLiteral("prior_years")).toInt(), month));
    pay.standing = standing;
    return pay;
}

} // namespace worker_pay_rows
