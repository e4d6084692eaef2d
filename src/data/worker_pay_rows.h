#pragma once

#include "data/row_map.h"
#include "payroll/pay_run.h"

#include <QHash>
#include <QList>

// What the pay arithmetic needs of stored rows: a worker's standing elements, a company's seniority
// rule, the minimum wages, and a worker's month put together from them.
namespace worker_pay_rows {

// An employee_elements row (name, base, taux, inside_cnas) as a standing element, and back.
StandingElement standingElementOf(const RowMap &row);
RowMap rowOf(const StandingElement &element);
QList<RowMap> rowsOf(const QList<StandingElement> &elements);
QList<StandingElement> standingElementsOf(const QList<RowMap> &rows);
// Rows of several workers (getEmployeeElementsOfEntreprise), by worker id, each in its order.
QHash<qint64, QList<StandingElement>> standingElementsByWorker(const QList<RowMap> &rows);

// The company's iep_rate and iep_cap; a null column is no rate, or no cap.
IepRule iepRuleOf(const RowMap &entreprise);

// The rows of getMinimumWages; a row whose date cannot be read is left out.
QList<MinimumWage> minimumWagesOf(const QList<RowMap> &rows);

// What the worker (an employees row) brings to the month: the base salary given, the regime, the
// IEP of the company's rule for the worker's years of service at the month's end (hire_date and
// prior_years), and the standing elements given. The month's variables are left at 0.
WorkerMonth workerMonthOf(const RowMap &worker, double baseSalary, const IepRule &rule, PayPeriod month,
                          const QList<StandingElement> &standing);

} // namespace worker_pay_rows
