#pragma once

#include "payroll/element_salaire.h"
#include "payroll/pay_calculation.h"

#include <QList>

// One worker's payslip in a month's run, worked out from the run's template and the worker's base
// salary, exactly as the payslip screen works out a payslip.
struct WorkerPay {
    // The template with the worker's base salary and the CNAS base filled: the list archived and
    // printed for that worker.
    QList<ElementSalaire> elements;
    PayTotals totals;
    double cnasBase = 0; // unrounded
    double irgAmount = 0; // round2 of the income tax
    // The net pay as the archive keeps it and the payslip prints it.
    double netPay() const { return totals.netBeforeIrg - irgAmount; }
};

// The template's base-salary element gets `baseSalary` with two decimals; each CNAS element gets
// the CNAS base of the elements above it (filledCnasBase); then the totals, the CNAS base and the
// income tax on the net before IRG, by the scheme and the worker's regime. Elements after the CNAS
// element count in the gains but not in the CNAS base.
WorkerPay workerPay(const QList<ElementSalaire> &templateElements, double baseSalary, IrgScheme scheme,
                    IrgRegime regime);
