#include "payroll/pay_run.h"

#include "payroll/money.h"

WorkerPay workerPay(const QList<ElementSalaire> &templateElements, double baseSalary, IrgScheme scheme,
                    IrgRegime regime)
{
    WorkerPay pay;
    pay.elements = templateElements;
    for (qsizetype i = 0; i < pay.elements.size(); ++i) {
        ElementSalaire &element = pay.elements[i];
        if (element.isSalaireBase)
            element.base = formatAmount(baseSalary);
        else if (element.isCnas)
            element.base = filledCnasBase(pay.elements, i);
    }
    pay.totals = calculateTotals(pay.elements);
    pay.cnasBase = cnasBase(pay.elements);
    pay.irgAmount = round2(incomeTax(pay.totals.netBeforeIrg, scheme, regime).irg);
    return pay;
}
